// Headless replays for the engine commands: the same engine calls as the
// frame tick, without a screen to show them.
#pragma once
#include <cstdint>

namespace qxtool {

// Points the archive at `path`, or at the first existing candidate (the user
// directory's, then the data search path) when path is null. False when
// there is none.
bool select_archive(const char* path);

// Replaces the level's movie by a list of actions, one per frame (null to
// go back to the movie).
void use_action_list(const uint8_t* actions, int count);

// Decodes and prepares a level for replay (live_play clear) and starts play.
// With a record, that level is played instead, with level `level`'s movie.
bool start_replay(int level, const uint8_t* level_record = nullptr);

// One frame of the engine; true when the game tick ran the hero step.
bool replay_frame();

// The replay has no action left to give.
bool replay_exhausted();

// FNV-1a of the 476 play-grid codes.
uint32_t grid_hash();

// The final score as the level summary adds it up.
int32_t summary_score();

}  // namespace qxtool
