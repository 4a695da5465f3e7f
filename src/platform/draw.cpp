/*
 * Writes palette indices straight into the screen's rows. Filled shapes share one row filler,
 * while outlines set their own edges. Tiles come from the shared bank, and pixels saved before a
 * drawing go back through put_block, so each save must precede its restore.
 */
#include "platform/draw.h"

#include <cstring>

#include "platform/screen.h"

namespace platform {

namespace {

constexpr int BLOCK8 = 8;

void fill_rows(int x, int y, int w, int h, uint8_t colour) {
    for (int row = 0; row < h; ++row) memset(screen_row(y + row) + x, colour, w);
}

}  // namespace

void clear_screen() { fill_rows(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, 0); }

void fill_block8(int x, int y, int colour) { fill_rows(x, y, BLOCK8, BLOCK8, resolve_colour(colour)); }

void fill_square(int x, int y, int n, int colour) { fill_rows(x, y, n, n, resolve_colour(colour)); }

void draw_square(int x, int y, int n, int colour) { draw_rect(x, y, n, n, colour); }

// With w = 3 and h = 2, rows y and y + 2 get four bytes each and row y + 1 only its two ends; h =
// 0 leaves a single line.
void draw_rect(int x, int y, int w, int h, int colour) {
    const uint8_t c = resolve_colour(colour);
    memset(screen_row(y) + x, c, w + 1);
    for (int row = 1; row < h; ++row) {
        uint8_t* line = screen_row(y + row);
        line[x] = c;
        line[x + w] = c;
    }
    if (h > 0) memset(screen_row(y + h) + x, c, w + 1);
}

void invert_block(int x, int y) {
    for (int row = 0; row < INVERT_BLOCK_SIZE; ++row) {
        uint8_t* line = screen_row(y + row) + x;
        // The complement is computed as an int, so the cast keeps its low byte: 5 becomes 250, and
        // 250 becomes 5.
        for (int col = 0; col < INVERT_BLOCK_SIZE; ++col) line[col] = static_cast<uint8_t>(~line[col]);
    }
}

void draw_tile(int x, int y, int tile) {
    const uint8_t* src = screen.tile_bank[tile];
    for (int row = 0; row < TILE_SIZE; ++row, src += TILE_SIZE) {
        uint8_t* dst = screen_row(y + row) + x;
        for (int col = 0; col < TILE_SIZE; ++col) {
            if (src[col] != 0) dst[col] = src[col];
        }
    }
}

void put_block(int x, int y, const uint8_t* block) {
    for (int row = 0; row < TILE_SIZE; ++row) memcpy(screen_row(y + row) + x, block + row * TILE_SIZE, TILE_SIZE);
}

// An area holds one block: saving to it again replaces the earlier pixels.
void save_under(int x, int y, int area) {
    uint8_t* out = screen.save_areas[area];
    for (int row = 0; row < TILE_SIZE; ++row) memcpy(out + row * TILE_SIZE, screen_row(y + row) + x, TILE_SIZE);
}

void restore_under(int x, int y, int area) { put_block(x, y, screen.save_areas[area]); }

}  // namespace platform
