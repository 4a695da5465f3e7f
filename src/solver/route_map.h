// How far the hero has to go, on the level's fixed cells, from any cell to
// any other: walking, climbing, hanging, falling and digging down, as the
// hero can. The enemies and the holes of the moment are left out; it is a
// guide for the search, not a rule of the game.
#pragma once
#include <cstdint>

#include "engine/game.h"

namespace solver {

constexpr uint16_t UNREACHABLE = 0xFFFF;

struct RouteMap {
    // steps[to][from]: moves from cell `from` to cell `to`; UNREACHABLE when
    // there is no way.
    uint16_t steps[engine::GRID_CELLS][engine::GRID_CELLS];
};

// Builds the map from a prepared game's decoded level, escape ladders
// counted as ladders.
void build_route_map(const engine::Game& game, RouteMap& map);

}  // namespace solver
