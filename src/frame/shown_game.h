// The game on screen: its value, its level's movie, whether a person plays
// it or a movie replays it, and its per-tick step with the changes drawn.
// The program owns one and hands it to every mode.
#pragma once

#include <cstdint>

#include "archive/level_packs.h"
#include "engine/game.h"
#include "engine/movie.h"
#include "engine/tick_report.h"
#include "frame/hint_job.h"
#include "frame/rewind_ring.h"

namespace frame {

// Where a person's actions come from (the program installs the device and
// keys; a test its own).
using ActionSource = int (*)();

struct ShownGame {
    engine::Game game;
    engine::Movie movie;          // the level's best run, or a person's run being recorded
    bool active;                  // a level is being played or replayed
    bool live_play;               // a person plays (actions recorded) rather than a movie
    bool paused;                  // a person's play stands still
    int level;                    // the level shown: 0 built in, 1 ... 256 from the pack
    archive::LevelPack pack;      // the pack played and demonstrated (LevelPack{}: the player's levels)
    int status_changed;           // non-zero: the top status line must be formatted again
    ActionSource action_source;   // null: no action
    engine::TickReport report;    // the last tick's changes
    RewindRing rewind;            // a person's attempt: its last 30 seconds
    HintJob hint;                 // the search for a way on from where a person stands
    bool practice;                // this attempt was helped (a hint shown, or rewound): its run is not kept
};

// Decodes level 0 (built in) or level n of the shown pack into the game's grid.
// False, the grid untouched, when the level cannot be read.
bool decode_level(ShownGame& shown, int level);

// Loads the shown level's movie and prepares the decoded level: play
// (live_play) starts a recording at the frame counter's cycle and plays
// against the level's own best; a replay takes its run and cycle from the
// level's demonstration run. The level's sprites are given and the status
// lines emptied.
void start_level_run(ShownGame& shown);

// The same with a run given (`length` bytes of a movie record), as the level
// editor replays the run the solver found.
void start_level_run_with(ShownGame& shown, const uint8_t* record, int length);

// One tick of the game on screen while it is active: the action (a person's
// or the movie's), the engine's step, then what changed is drawn, sounded
// and recorded. True when the tick counted.
bool step_shown_game(ShownGame& shown);

// Steps a person's attempt back by `ticks` recorded ticks, as far as the
// rewind ring reaches, with the recorded run cut to the same tick; the
// field, sprites and status line are drawn again. False, nothing changed,
// when there is no earlier moment kept. The attempt becomes practice.
bool rewind_shown_game(ShownGame& shown, int ticks);

// Ends play or replay: sprites released, grid back to the decoded level.
void stop_play(ShownGame& shown);

}  // namespace frame
