// The four artwork sets: 320 x 200 pictures of colour indices cut into 96 tiles.
#pragma once
#include <cstdint>

namespace picture {

constexpr int ARTWORK_SET_COUNT = 4;  // 0 background, 1 hero, 2 enemy, 3 hidden enemy
constexpr int ARTWORK_WIDTH = 320;
constexpr int ARTWORK_HEIGHT = 200;
constexpr int ARTWORK_PIXELS = ARTWORK_WIDTH * ARTWORK_HEIGHT;

struct ArtworkSet {
    uint8_t palette[256 * 3];  // red, green, blue of each of the set's colour indices
    uint8_t remap[256];        // set colour index -> merged screen palette index
    uint8_t* pixels;           // ARTWORK_PIXELS bytes, row-major; null until loaded
};

extern ArtworkSet artwork_sets[ARTWORK_SET_COUNT];

// Adds the colours that the set's picture uses to the merged screen palette
// and fills the set's remap table. A set without a picture adds nothing.
void merge_artwork_palette(int set);

// Cuts every set's tiles into the tile bank through its remap table.
void build_tile_bank();

}  // namespace picture
