// The help screen, from the title menu: every key of play, the menus and the
// two editors, on pages, with the player's own move keys and controller
// buttons by name. Page keys or a click on the page line turn the pages;
// Escape, Start or any other click goes back to the menu.
#pragma once

#include "frame/shown_game.h"

namespace flow {

constexpr int KEY_HELP = 'h';

void enter_help(frame::ShownGame& shown);
void help_step(frame::ShownGame& shown);

}  // namespace flow
