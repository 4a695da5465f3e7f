// Level play: starting a level, the play mode's step while a person plays,
// the restart after a death, and the end of a level with the move to the next.
#pragma once

#include "frame/shown_game.h"

namespace flow {

// Makes `level` the shown level and decodes it; a level that cannot be
// decoded is replaced by level 1, and a missing level 1 by the built-in level
// 0, so play never starts on whatever the grid held before. False, with
// nothing changed, when the archive cannot be read at all (logged): the
// caller keeps the level it has and says so.
bool select_level(frame::ShownGame& shown, int level);

// Starts a person's play on the level already decoded into the play grid.
// The caller sets the mode.
void start_play(frame::ShownGame& shown);

// The play mode's step.
void play_step(frame::ShownGame& shown);

// The shown level again from its decoded copy, after a death.
void restart_level(frame::ShownGame& shown);

// Ends the shown level: when passed, the summary (its mode waits for the
// player); otherwise the next level (after the last, level 1) starts at once.
void finish_level(frame::ShownGame& shown, bool passed);

// The level after the shown one, played.
void play_next_level(frame::ShownGame& shown);

// Steps 4 to 6 of a level start, shared with attract mode and the level
// editor's replays: the play field on a cleared screen, the top status line,
// the play sprites, and the copy to the display.
void show_prepared_level(frame::ShownGame& shown);

}  // namespace flow
