/*
 * Holds the artwork sets and hands their pixels to the platform's palette and tile bank.
 * merge_artwork_palette fills the remap table that build_tile_bank cuts through, so merging comes
 * first.
 */
#include "picture/artwork_set.h"

#include "platform/palette.h"
#include "platform/tile_bank.h"

namespace picture {

ArtworkSet artwork_sets[ARTWORK_SET_COUNT];

static_assert(ARTWORK_SET_COUNT == platform::TILE_SET_COUNT);

void merge_artwork_palette(int set) {
    ArtworkSet& artwork = artwork_sets[set];
    if (artwork.pixels == nullptr) return;
    platform::merge_palette(artwork.pixels, ARTWORK_PIXELS, artwork.palette, artwork.remap);
}

void build_tile_bank() {
    for (int set = 0; set < ARTWORK_SET_COUNT; ++set) {
        const ArtworkSet& artwork = artwork_sets[set];
        platform::cut_tiles(set, artwork.pixels, ARTWORK_WIDTH, artwork.remap);
    }
}

}  // namespace picture
