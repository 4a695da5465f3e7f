// The level select: a pack's levels as pages of small pictures, each with the
// player's progress and the score to beat. The strip at the top names the
// pack shown; Tab, [ and ], a click on the strip or the controller's dig
// buttons switch packs, and the pack shown is the one played and
// demonstrated from then on. The arrow keys, the page keys, the pointer and
// the controller move the cursor; Enter, a click or Start plays the level
// under it, W watches its best run, E writes it with the player's best run
// as a file to share, T opens the table of progress, Escape goes back to the
// title menu.
#pragma once

#include "archive/level_packs.h"
#include "frame/shown_game.h"

namespace flow {

constexpr int KEY_LEVEL_SELECT = 'l';

// How many levels the pack holds and how many of them the player has passed.
struct LevelProgress {
    int levels;
    int passed;
};
LevelProgress level_progress(const archive::LevelPack& pack);

// Reads the packs and the shown pack's levels, and opens on the first level
// the player has not passed (or on the level last chosen, when coming back
// from watching it or from the table).
void enter_level_select(frame::ShownGame& shown);
void level_select_step(frame::ShownGame& shown);

// The table of progress of the pack shown (flow/progress_table.h).
void enter_progress_table(frame::ShownGame& shown);
void progress_table_step(frame::ShownGame& shown);

// Whether attract mode shows one level's run for the level select, which
// comes back when the run ends or the player presses a key.
bool watching_level_run();

}  // namespace flow
