// The 384 tiles of 24 x 24 merged-palette indices cut from the four artwork sets.
#pragma once
#include <cstdint>

namespace platform {

constexpr int TILE_SIZE = 24;
constexpr int TILE_BYTES = TILE_SIZE * TILE_SIZE;
constexpr int TILES_PER_SET = 96;
constexpr int TILES_PER_ROW = 12;  // tiles across an artwork picture
constexpr int TILE_SET_COUNT = 4;
constexpr int TILE_COUNT = TILE_SET_COUNT * TILES_PER_SET;

// Cuts the 96 tiles of `set` out of a picture `width` pixels wide and maps
// their colours through `remap`; colour 0 (transparent) stays 0. Without a
// picture the set's tiles become all 0.
void cut_tiles(int set, const uint8_t* pixels, int width, const uint8_t* remap);

}  // namespace platform
