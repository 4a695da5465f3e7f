// A recorded run as a plain list of actions, one per frame: unpacked from a
// movie record, played on a level without the movie's cursor, and packed
// back into a record. The difficulty and polish commands edit runs this way.
#pragma once
#include <cstdint>

#include "engine/game.h"
#include "engine/movie.h"
#include "engine/play_grid.h"
#include "qxtool/replay.h"

namespace qxtool {

// Enough for any movie record: every pair at its longest count.
constexpr int RUN_ACTIONS_CAPACITY = (engine::MOVIE_BUFFER_BYTES - engine::MOVIE_FIRST_PAIR) / 2 * 256;

struct RunActions {
    uint8_t level[engine::LEVEL_RECORD_BYTES];
    int cycle;  // tick_cycle at the start, from the record's header
    int32_t stored_score;
    uint8_t actions[RUN_ACTIONS_CAPACITY];
    int count;
};

// What one frame of a played run looked like, for observers.
struct RunFrame {
    int index;  // of the action played
    int tick;  // game ticks so far, this one included; 0 before the level starts
    int action;
    const engine::Game* game;
};

struct RunResult {
    bool passed;
    int ticks;
    int32_t final_score;  // as the level summary counts it; the plain score when not passed
};

using RunObserver = void (*)(const RunFrame& frame, void* context);

// Level n's record and movie from the selected archive, the movie unpacked.
// False when the level cannot be read or has no movie.
bool load_run(int level, RunActions& run);

// Starts the run's level in `replay` for play frame by frame (replay_frame
// with an action list, or engine::step_game with actions of one's own).
void start_run(Replay& replay, const RunActions& run);

// Plays `count` actions on the run's level (then nothing: the replay ends
// when they run out, the level is passed or the digger dies). The observer,
// when given, sees every frame after it ran.
RunResult play_actions(const RunActions& run, const uint8_t* actions, int count, RunObserver observer = nullptr,
                       void* context = nullptr);

// Where the digger stood after each action of a replay, and which actions
// the replay used.
struct HeroTrack {
    int32_t x[RUN_ACTIONS_CAPACITY];
    int32_t y[RUN_ACTIONS_CAPACITY];
    int started_at;  // index of the first action that counted as a tick
    int played;      // actions the replay used
};

// Plays the actions as play_actions does, filling `track`.
RunResult track_hero(const RunActions& run, const uint8_t* actions, int count, HeroTrack& track);

// The run as a movie record with `score` and the solver's holder name in its
// header; the record's length, or -1 when it does not fit a movie record.
int pack_run(const RunActions& run, const uint8_t* actions, int count, int32_t score,
             uint8_t (&record)[engine::MOVIE_BUFFER_BYTES]);

}  // namespace qxtool
