// The enemies: their step schedule, one step of one enemy, and the animation
// frame of their sprites.
#pragma once
#include <cstdint>

#include "engine/actor.h"

namespace engine {

struct Game;
struct TickReport;

constexpr int ENEMY_STEP_TABLE_SIZE = 24;
constexpr int ENEMY_STEP_PHASE_STRIDE = 8;  // index = 8 * phase + enemy_count - 1
constexpr uint8_t ENEMY_BITS = 0x7F;        // every enemy's bit in actor_map

// Bit i of an entry lets enemy i + 1 move this tick. Game::enemy_step_index
// is set to enemy_count - 1 by the level preparation and moves by one when the
// hidden enemy joins or leaves, which keeps the phase.
extern const uint8_t enemy_step_table[ENEMY_STEP_TABLE_SIZE];
// Moves the enemies whose turn it is; called by the game tick after the hero.
void enemies_step(Game& game, TickReport& report);

// One step of enemy k (1 .. enemy_count).
void enemy_step(Game& game, int k, TickReport& report);

// The animation tile within the enemy's artwork set (the hero's frame layout).
int enemy_frame(const Game& game, const Actor& enemy);

// First tile of the enemy's artwork set in the tile bank: 192, or 288 hidden.
int enemy_frame_base(const Actor& enemy);

}  // namespace engine
