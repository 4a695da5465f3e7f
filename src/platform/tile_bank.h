// The 384 tiles of 24 x 24 merged-palette indices cut from the four artwork sets.
#pragma once
#include <cstdint>

namespace platform {

constexpr int TILE_SIZE = 24;
constexpr int TILE_BYTES = TILE_SIZE * TILE_SIZE;
constexpr int TILES_PER_SET = 96;
constexpr int TILE_COUNT = 4 * TILES_PER_SET;

extern uint8_t tile_bank[TILE_COUNT][TILE_BYTES];

}  // namespace platform
