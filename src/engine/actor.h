// The hero (actor 0) and up to six enemies (actors 1..6).
#pragma once
#include <cstdint>

namespace engine {

enum Action : uint8_t {
    ACTION_NONE = 0,
    ACTION_UP = 1,
    ACTION_DOWN = 2,
    ACTION_LEFT = 3,
    ACTION_RIGHT = 4,
    ACTION_DIG_LEFT = 5,
    ACTION_DIG_RIGHT = 6,
};
constexpr int ACTION_COUNT = 7;

enum ActorFlag : uint16_t {
    FALLING = 0x1,
    DIGGING = 0x2,      // hero
    RIDING = 0x4,       // hero
    DEAD = 0x8,         // enemy
    CARRYING = 0x10,    // enemy
    TRAPPED = 0x20,     // enemy
    HIDDEN = 0x40,      // enemy
    WAS_FALLING = 0x100,  // hero
};

constexpr int MAX_ACTORS = 7;
constexpr int HERO = 0;
constexpr uint8_t HERO_MAP_BIT = 0x80;

struct Actor {
    int32_t x;
    int32_t y;
    uint16_t flags;
    int32_t ride_dir;   // hero: direction (3 or 4) of the last step onto a head; -1 none
    int32_t counter;
    int32_t trap_cell;  // enemy: the hole it is held in
    uint8_t state;      // last action 1..6, selects the animation
    uint8_t map_bit;
    uint8_t carry_timer;
    uint8_t anim;       // 0..23
};

}  // namespace engine
