// The title menu's head: the game's name in large letters built from the
// artwork's bricks, and one line that says what the game is about.
#pragma once

namespace flow {

constexpr int TITLE_Y = 40;
constexpr int TITLE_SCALE = 4;  // each pixel of the font's glyph, 4 x 4 on the screen
constexpr int GOAL_Y = 110;
constexpr const char* TITLE_TEXT = "QUARRIMOX";
constexpr const char* GOAL_TEXT = "COLLECT EVERY CRYSTAL, ESCAPE THE GOLEMS, CLIMB OUT AT THE TOP";

// Draws both onto the screen surface (the menu is drawn on a cleared screen).
void draw_title();

}  // namespace flow
