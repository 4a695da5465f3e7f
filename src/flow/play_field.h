// The play-field screen: the level's cells, the tile frame around them and
// the player line.
#pragma once

#include "engine/game.h"

namespace flow {

constexpr int PLAYER_LINE_Y = 444;

// Draws the level in the game's play grid, its frame and, when asked (a
// level played or replayed), the player line, straight onto the screen surface. The caller
// copies it to the display.
void draw_play_field(const engine::Game& game, bool player_line);

// "PLAYER:<name>" centred on the bottom row.
void draw_player_line();

}  // namespace flow
