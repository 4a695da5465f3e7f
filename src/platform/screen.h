// The screen and what is drawn on it: its 640 x 480 pixels, the artwork's
// tiles and palette, the areas saved under sprites and the pointer, and the
// row of the next line of text. Everything that draws works on this one
// object; presenting copies its changed rows to the display.
#pragma once

#include <cstdint>

#include "platform/draw.h"
#include "platform/palette.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"

namespace platform {

struct Screen {
    uint8_t pixels[SCREEN_HEIGHT][SCREEN_WIDTH];
    // The 384 tiles of 24 x 24 merged-palette indices cut from the four artwork sets.
    uint8_t tile_bank[TILE_COUNT][TILE_BYTES];
    MergedPalette merged_palette = {{0}, 1};
    uint8_t current_palette[PALETTE_BYTES];  // the 768 bytes last given to the display
    // Its darkest and brightest entries; both 0 until a palette is set (all black).
    int darkest = 0;
    int brightest = 0;
    uint8_t save_areas[SAVE_AREA_COUNT][TILE_BYTES];
    // The y of the next line drawn by draw_centred_line and draw_left_line.
    int text_y = 0;
};

extern Screen screen;

}  // namespace platform
