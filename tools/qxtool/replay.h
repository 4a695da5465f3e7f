// Headless replays for the engine commands: the same engine calls as the
// frame tick, on a game of their own, without a screen to show them.
#pragma once
#include <cstdint>

#include "engine/game.h"
#include "engine/movie.h"
#include "engine/tick_report.h"

namespace qxtool {

struct Replay {
    engine::Game game;
    engine::Movie movie;
    engine::TickReport report;  // filled by every frame, shown to nobody
    const uint8_t* actions;     // one action per frame instead of the movie's, or null
    int action_count;
    int action_next;
};

// Points the archive at `path`, or at the first existing candidate (the user
// directory's, then the data search path) when path is null. False when
// there is none.
bool select_archive(const char* path);

// Decodes and prepares a level for replay and starts play. The level is
// `level` (0 built in, n from the archive) unless `level_record` gives one;
// the movie is the level's own unless `movie_record` gives one. False when
// the level cannot be read.
bool start_replay(Replay& replay, int level, const uint8_t* level_record = nullptr,
                  const uint8_t* movie_record = nullptr, int movie_length = 0);

// Plays a list of actions, one per frame, instead of the movie.
void use_action_list(Replay& replay, const uint8_t* actions, int count);

// One frame of the engine; true when the game tick ran the hero step.
bool replay_frame(Replay& replay);

// The replay has no action left to give.
bool replay_exhausted(const Replay& replay);

// FNV-1a of the 476 play-grid codes.
uint32_t grid_hash(const engine::Game& game);

}  // namespace qxtool
