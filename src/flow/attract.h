// Attract mode (the recorded runs replayed level after level) and the title
// menu opened from it.
#pragma once

#include "frame/shown_game.h"

namespace flow {

constexpr const char* NAME_PROMPT = "Enter name:";

// Where F4 starts a game: level 1 unless the command line gives another.
void set_start_level(int level);

// Attract mode's enter step: replays the best run of the shown level (its
// own, or else the shipped one), or the built-in level 0's when the level has
// neither.
void enter_attract(frame::ShownGame& shown);
void attract_step(frame::ShownGame& shown);

// The title menu's enter step and its keys.
void enter_menu(frame::ShownGame& shown);
void menu_step(frame::ShownGame& shown);

// Clears the screen (sprites erased first) and draws the title menu with the
// shown pack's progress. The caller copies it to the display.
void draw_menu(const frame::ShownGame& shown);

}  // namespace flow
