// Holes dug by the hero: their timeline from the dig to the refill, the
// hidden enemy a dig may release, and enemies killed by a closing hole.
#pragma once
#include <cstdint>

#include "engine/actor.h"
#include "frame/sprites.h"

namespace engine {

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
    frame::SpriteSlot* sprite;  // digging or refilling animation, or none
    int32_t timer;
};

extern HoleRecord holes[HOLE_RECORD_COUNT];
extern int running_dig_effect;  // the sound a failed dig stops

// Frees all records (level preparation); their sprites are not touched.
void free_holes();

// A dig into the brick `target`, diagonally below the hero.
void start_hole(int target);

// Advances every busy hole by one tick.
void holes_step();

void kill_enemy(Actor& enemy);

}  // namespace engine
