// The level select: the archive's levels as pages of small pictures, each
// with the player's progress and the score to beat. The arrow keys, the
// page keys, the pointer and the controller move the cursor; Enter, a click
// or Start plays the level under it, W watches its best run, Escape goes back
// to the title menu.
#pragma once

#include "frame/shown_game.h"

namespace flow {

constexpr int KEY_LEVEL_SELECT = 'l';

// How many levels the archive holds (1, 2, ... up to the first missing one)
// and how many of them the player has passed.
struct LevelProgress {
    int levels;
    int passed;
};
LevelProgress level_progress();

// Reads the archive's levels and opens on the first level the player has not
// passed (or on the level last chosen, when coming back from watching it).
void enter_level_select(frame::ShownGame& shown);
void level_select_step(frame::ShownGame& shown);

}  // namespace flow
