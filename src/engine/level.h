// Level records: the built-in level 0, decoding a record into the play grid,
// preparing a decoded level for play, and drawing one cell.
#pragma once
#include <array>
#include <cstdint>

#include "engine/play_grid.h"

namespace engine {

// Level 0 as 180 record bytes (two codes a byte, high nibble first).
extern const std::array<uint8_t, LEVEL_RECORD_BYTES> builtin_level_record;

// Unpacks a record of exactly LEVEL_RECORD_BYTES into the grid, framed by
// BORDER. Anything else is refused and leaves the grid as it was.
bool unpack_level_record(const uint8_t* record, int length);

// Level 0 from the built-in table, level n >= 1 from archive record 2(n-1).
bool decode_level(int level);

// Places the actors, counts the objects, picks the flashing object and loads
// the level's movie. The caller has set current_level and live_play.
void prepare_level();

// Redraws grid cell i (background, shadow, tile) and marks it dirty.
void draw_cell(int cell);

}  // namespace engine
