// How far the hero has to go from where he stands to the nearest of some
// cells: walking, climbing, hanging, falling and digging down, as the hero
// can, on the grid as it is (holes dug count as open). The enemies are left
// out; it is a guide for the search, not a rule of the game.
#pragma once
#include <cstdint>

#include "engine/game.h"

namespace solver {

constexpr int UNREACHABLE = 0xFFFF;

// The moves from the hero's cell to the nearest cell marked in `targets`,
// or UNREACHABLE.
int steps_to_nearest(const engine::Game& game, const bool (&targets)[engine::GRID_CELLS]);

}  // namespace solver
