#include "platform/tile_bank.h"

#include <cstring>

#include "picture/artwork_set.h"

namespace platform {

uint8_t tile_bank[TILE_COUNT][TILE_BYTES];

void build_tile_bank() {
    for (int t = 0; t < TILE_COUNT; ++t) {
        const picture::ArtworkSet& artwork = picture::artwork_sets[t / TILES_PER_SET];
        uint8_t* out = tile_bank[t];
        if (artwork.pixels == nullptr) {
            memset(out, 0, TILE_BYTES);
            continue;
        }
        const int in_set = t % TILES_PER_SET;
        const uint8_t* block = artwork.pixels + (in_set / TILES_PER_ROW) * TILE_SIZE * picture::ARTWORK_WIDTH +
                               (in_set % TILES_PER_ROW) * TILE_SIZE;
        for (int row = 0; row < TILE_SIZE; ++row) {
            const uint8_t* src = block + row * picture::ARTWORK_WIDTH;
            for (int col = 0; col < TILE_SIZE; ++col) {
                const uint8_t v = src[col];
                *out++ = v == 0 ? 0 : artwork.remap[v];
            }
        }
    }
}

}  // namespace platform
