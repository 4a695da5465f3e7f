// Files a browser page hands the game to import (picked or dropped by the
// player), taken in between frames through the same import as
// quarrimox --import.
#pragma once

#include "frame/shown_game.h"

namespace app {

// Imports each file the page has waiting, saying on the page what came in
// and, where the screen has a row for notes, a short word of the outcome. The
// title menu and the level select, which show the packs and their progress,
// are drawn again when something came in. A desktop window hands the game no
// files: nothing to do there.
void take_page_imports(frame::ShownGame& shown);

}  // namespace app
