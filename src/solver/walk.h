// How far the hero has to go from where he stands to the nearest of some
// cells: walking, climbing, hanging, falling and digging down, as the hero
// can, on the grid as it is (holes dug count as open). The enemies are left
// out; it is a guide for the search, not a rule of the game.
#pragma once
#include <cstdint>

#include "engine/game.h"

namespace solver {

constexpr int UNREACHABLE = 0xFFFF;

// How a brick beside the hero is counted: the hero digs only diagonally
// below him, so that brick is dug from the row above. LOOSE takes it as a
// way down wherever he stands (the plain searches are tuned to it); EXACT
// not for a hero already down in a dug hole, who is stuck there unless a
// hole beside him is open too.
enum class BrickBeside { LOOSE, EXACT };

// The moves from the hero's cell to the nearest cell marked in `targets`,
// or UNREACHABLE.
int steps_to_nearest(const engine::Game& game, const bool (&targets)[engine::GRID_CELLS],
                     BrickBeside rule = BrickBeside::LOOSE);

}  // namespace solver
