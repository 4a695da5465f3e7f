// The hero's step: support, walking, climbing, bars, digging, pick-ups,
// death and the exit.
#pragma once
#include <cstdint>

#include "engine/actor.h"

namespace engine {

struct Game;
struct TickReport;

constexpr int HERO_TILE_BASE = 96;  // tiles 0..95 of the hero artwork set

// The twelve- or six-frame group of an actor's animation, from its last
// action, its FALLING flag and the code of the cell it is in. Enemies use the
// same groups on their own artwork sets.
int animation_group(int state, uint16_t flags, int cell_code);

// Bank tile of the hero's current frame.
int hero_frame(const Game& game);

// One tick of the hero with action 0..6.
void hero_step(Game& game, int action, TickReport& report);

}  // namespace engine
