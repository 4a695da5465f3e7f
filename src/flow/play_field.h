// The play-field screen: the level's cells, the tile frame around them and
// the player line.
#pragma once

namespace flow {

constexpr int PLAYER_LINE_Y = 444;

// Draws the level in the play grid, its frame and, while a level is played or
// replayed, the player line, straight onto the screen surface. The caller
// copies it to the display.
void draw_play_field();

// "PLAYER:<name>" centred on the bottom row.
void draw_player_line();

}  // namespace flow
