// Level play: starting a level, the mode handler while a person plays, the
// restart after a death, and the end of a level with the move to the next.
#pragma once

namespace flow {

// Sets current_level to `level` and decodes it; a level that cannot be
// decoded is replaced by level 1, and a missing level 1 by the built-in level
// 0, so play never starts on whatever the grid held before.
void select_level(int level);

// Starts a person's play on the level already decoded into the play grid.
// The caller installs the mode handler.
void start_play();

// The mode handler while a level is played.
void play_handler(int x, int y);

// The current level again from its decoded copy, after a death.
void restart_level();

// Ends the current level: when passed, the summary and a new best; then the
// next level (after the last, level 1) starts at once.
void finish_level(bool passed);

// Steps 4 to 6 of a level start, shared with attract mode: the play field on
// a cleared screen, the top status line, the play sprites, and the copy to
// the display.
void show_prepared_level();

}  // namespace flow
