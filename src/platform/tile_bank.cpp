/*
 * Cuts one artwork picture into its set's slots of the tile bank, translating colours through the
 * table merge_palette filled for those same pixels.
 */
#include "platform/tile_bank.h"

#include <cstring>

#include "platform/screen.h"

namespace platform {

void cut_tiles(int set, const uint8_t* pixels, int width, const uint8_t* remap) {
    for (int in_set = 0; in_set < TILES_PER_SET; ++in_set) {
        uint8_t* out = screen.tile_bank[set * TILES_PER_SET + in_set];
        if (pixels == nullptr) {
            memset(out, 0, TILE_BYTES);
            continue;
        }
        // Tile 13 is row 1, column 1, so its block starts 24 * width + 24 bytes in.
        const uint8_t* block = pixels + (in_set / TILES_PER_ROW) * TILE_SIZE * width + (in_set % TILES_PER_ROW) * TILE_SIZE;
        for (int row = 0; row < TILE_SIZE; ++row) {
            const uint8_t* src = block + row * width;
            for (int col = 0; col < TILE_SIZE; ++col) {
                const uint8_t v = src[col];
                *out++ = v == 0 ? 0 : remap[v];
            }
        }
    }
}

}  // namespace platform
