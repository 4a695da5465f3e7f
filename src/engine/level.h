// Level records: the built-in level 0, decoding a record into the play grid,
// and preparing a decoded level for play.
#pragma once
#include <array>
#include <cstdint>

#include "engine/play_grid.h"

namespace engine {

struct Game;
struct Movie;

constexpr int START_BONUS = 100;

// Level 0 as 180 record bytes (two codes a byte, high nibble first).
extern const std::array<uint8_t, LEVEL_RECORD_BYTES> builtin_level_record;

// Unpacks a record of exactly LEVEL_RECORD_BYTES into the grid, framed by
// BORDER. Anything else is refused and leaves the grid as it was.
bool unpack_level_record(Game& game, const uint8_t* record, int length);

// Places the actors, counts the objects, picks the flashing object and starts
// the level's movie (already loaded into `movie`). A person's play
// (`recording`) starts at tick cycle `cycle`; a replay at the movie's own.
void prepare_level(Game& game, Movie& movie, bool recording, int cycle);

// The level as decoded is played again from its start: the grid it had before
// preparation comes back.
void restore_level_grid(Game& game);

}  // namespace engine
