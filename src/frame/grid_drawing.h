// Cells of the play grid drawn as the game changes them.
#pragma once

#include "engine/game.h"

namespace frame {

// Redraws grid cell i (background, shadow, tile) and marks it dirty.
void draw_cell(const engine::Game& game, int cell);

// Draws the ladder over every cell decoded as an escape ladder.
void draw_escape_ladders(const engine::Game& game);

}  // namespace frame
