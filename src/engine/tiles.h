// Tile codes of the level grid and the sets the engine tests them against.
#pragma once
#include <cstdint>

namespace engine {

enum TileCode : uint8_t {
    EMPTY = 0,
    BRICK = 1,
    SOLID = 2,  // also a hole being dug, or one holding a trapped enemy
    LADDER = 3,
    BAR = 4,
    TRAP_BRICK = 5,
    ESCAPE_LADDER = 6,
    OBJECT = 7,
    ENEMY_START = 8,
    HERO_START = 9,
    HIDDEN_ENEMY = 10,
    FLASHING_OBJECT = 11,
    BONUS = 12,
    UNUSED_CODE = 13,
    HOLE = 14,
    BORDER = 15,
};

// Sets of codes as 16-bit masks, bit c for code c.
constexpr uint16_t SUPPORTING = 0x840E;      // 1, 2, 3, 10, 15: holds up an actor above it
constexpr uint16_t ENTERABLE = 0x5B99;       // 0, 3, 4, 7, 8, 9, 11, 12, 14
constexpr uint16_t PASSABLE = 0x58D9;        // 0, 3, 4, 6, 7, 11, 12, 14: an enemy route runs through
constexpr uint16_t STAND_ON = 0xC42E;        // 1, 2, 3, 5, 10, 14, 15: an enemy route stands on
constexpr uint16_t BLOCKS_DESCENT = 0xC026;  // 1, 2, 5, 14, 15
constexpr uint16_t HOLDS = 0x0018;           // 3, 4
constexpr uint16_t SHADOW_CASTING = 0x4426;  // 1, 2, 5, 10, 14
constexpr uint16_t DROP_GROUND = 0xC00E;     // 1, 2, 3, 14, 15: an enemy may put an object down on it

constexpr bool in_set(uint16_t set, int code) { return (set >> (code & 15)) & 1; }

}  // namespace engine
