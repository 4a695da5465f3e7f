// Holes dug by the hero: their timeline from the dig to the refill, the
// hidden enemy a dig may release, and enemies killed by a closing hole.
#pragma once
#include <cstdint>

#include "engine/actor.h"

namespace engine {

struct Game;
struct TickReport;

constexpr int HOLE_RECORD_COUNT = 20;

// Timer values of a hole: 0 free, -1 just dug, then one per tick.
constexpr int HOLE_JUST_DUG = -1;
constexpr int HOLE_LAST_FAIL_TICK = 11;  // a dig may still be undone up to here
constexpr int HOLE_DIG_TICKS = 24;       // digging animation 1..24
constexpr int HOLE_OPENS = 25;
constexpr int HOLE_REFILL_STARTS = 336;
constexpr int HOLE_CLOSES = 360;

constexpr int HOLE_TILE = 68;           // the open hole
constexpr int HOLE_FIRST_DIG_TILE = 63;  // 63..68 deepening
constexpr int HOLE_FIRST_FILL_TILE = 62; // 67 down to 62 while filling

struct HoleRecord {
    int32_t x;
    int32_t y;
    int cell;
    int32_t timer;
};

// The hole animates (digging or refilling) and has a sprite meanwhile.
constexpr bool hole_animates(int timer) {
    return (timer >= 1 && timer <= HOLE_DIG_TICKS) || (timer >= HOLE_REFILL_STARTS && timer < HOLE_CLOSES);
}

// Frees all records (level preparation).
void free_holes(Game& game);

// A dig into the brick `target`, diagonally below the hero.
void start_hole(Game& game, int target, TickReport& report);

// Advances every busy hole by one tick.
void holes_step(Game& game, TickReport& report);

void kill_enemy(Game& game, Actor& enemy);

}  // namespace engine
