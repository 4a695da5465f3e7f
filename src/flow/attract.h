// Attract mode (the recorded runs replayed level after level) and the title
// menu opened from it.
#pragma once

namespace flow {

constexpr const char* NAME_PROMPT = "Enter name:";

// Where F4 starts a game: level 1, or the level given on the command line.
extern int start_level;

// Replays the best run of current_level (its own, or else the shipped one), or
// the built-in level 0's when the level has neither.
void start_attract();

// Mode handlers: the replay, and the title menu.
void attract_handler(int x, int y);
void menu_handler(int x, int y);

// Clears the screen (sprites erased first) and draws the title menu. The
// caller copies it to the display.
void draw_menu();

}  // namespace flow
