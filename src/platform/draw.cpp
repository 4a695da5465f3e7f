#include "platform/draw.h"

#include "platform/surface.h"
#include "platform/tile_bank.h"

namespace platform {

void draw_tile(int x, int y, int tile) {
    const uint8_t* src = tile_bank[tile];
    for (int row = 0; row < TILE_SIZE; ++row, src += TILE_SIZE) {
        uint8_t* dst = screen_row(y + row) + x;
        for (int col = 0; col < TILE_SIZE; ++col) {
            if (src[col] != 0) dst[col] = src[col];
        }
    }
}

}  // namespace platform
