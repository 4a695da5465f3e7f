// The 384 tiles of 24 x 24 merged-palette indices cut from the four artwork sets.
#pragma once
#include <cstdint>

namespace platform {

constexpr int TILE_SIZE = 24;
constexpr int TILE_BYTES = TILE_SIZE * TILE_SIZE;
constexpr int TILES_PER_SET = 96;
constexpr int TILES_PER_ROW = 12;  // tiles across an artwork picture
constexpr int TILE_COUNT = 4 * TILES_PER_SET;

extern uint8_t tile_bank[TILE_COUNT][TILE_BYTES];

// Cuts every tile out of its set's picture and maps its colours through the
// set's remap table; colour 0 (transparent) stays 0. Tiles of a set without a
// picture become all 0.
void build_tile_bank();

}  // namespace platform
