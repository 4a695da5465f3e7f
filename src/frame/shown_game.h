// The game on screen: its value, its level's movie, whether a person plays
// it or a movie replays it, and its frame step with the changes drawn.
#pragma once

#include <cstdint>

#include "engine/game.h"
#include "engine/movie.h"

namespace frame {

extern engine::Game game;
extern engine::Movie movie;    // the level's best run, or a person's run being recorded
extern bool game_active;       // a level is being played or replayed
extern bool live_play;         // a person plays (actions recorded) rather than a movie
extern int current_level;
extern int status_changed;     // non-zero: the top status line must be formatted again

// Where a person's actions come from (the program installs the device and
// keys; a test its own).
using ActionSource = int (*)();
extern ActionSource live_action_source;

// Decodes level 0 (built in) or level n of the archive into the game's grid.
// False, the grid untouched, when the level cannot be read.
bool decode_level(int level);

// Loads the current level's movie and prepares the decoded level: play
// (live_play) starts a recording at the frame counter's cycle and plays
// against the level's own best; a replay takes its run and cycle from the
// level's demonstration run. The level's sprites are given and the status
// lines emptied.
void prepare_level();

// The same with a run given (`length` bytes of a movie record), as the level
// editor replays the run the solver found.
void prepare_level_with_run(const uint8_t* record, int length);

// The engine's frame for the game on screen while game_active: the action
// (a person's or the movie's), the tick, the holes, the bonus; then what
// changed is drawn, sounded and recorded. True when the tick counted.
bool game_frame();

// Ends play or replay: sprites released, grid back to the decoded level.
void stop_play();

}  // namespace frame
