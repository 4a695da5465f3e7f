/*
 * Gives each glyph of the tile bank one flat colour, then turns colours found on the screen back
 * into characters. Glyph d gets colour d + 1, so colour 0 is left to mean that nothing was drawn.
 * A test installs the font before the program draws, then reads the text back cell by cell from
 * the screen's own pixels.
 */
#include "support/screen_text.h"

#include <cstring>

#include "platform/font.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"

namespace test_support {

namespace {

// The sheet covers 3 by 3 tiles: 9 glyphs across at 3 to a tile, 6 glyph rows at 2 to a tile.
constexpr int SHEET_FIRST_TILE = 69;
constexpr int SHEET_COLUMNS = 9;
constexpr int SHEET_ROWS = 6;
constexpr int GLYPHS_PER_TILE_ROW = 3;
constexpr int GLYPH_ROWS_PER_TILE = 2;

bool is_sheet_tile(int t) {
    for (int r = 0; r < SHEET_ROWS / GLYPH_ROWS_PER_TILE; ++r) {
        const int first = SHEET_FIRST_TILE + platform::TILES_PER_ROW * r;
        if (t >= first && t < first + SHEET_COLUMNS / GLYPHS_PER_TILE_ROW) return true;
    }
    return false;
}

}  // namespace

void install_test_font() {
    for (int d = 0; d < SHEET_COLUMNS * SHEET_ROWS; ++d) {
        const int row = d / SHEET_COLUMNS;
        const int col = d % SHEET_COLUMNS;
        // Glyph 31 is in row 3, column 4: second tile of the second tile row, lower glyph row,
        // middle place, colour 32.
        const int tile = SHEET_FIRST_TILE + platform::TILES_PER_ROW * (row / GLYPH_ROWS_PER_TILE) +
                         col / GLYPHS_PER_TILE_ROW;
        uint8_t* base = platform::screen.tile_bank[tile] +
                        platform::GLYPH_HEIGHT * (row % GLYPH_ROWS_PER_TILE) * platform::TILE_SIZE +
                        platform::GLYPH_WIDTH * (col % GLYPHS_PER_TILE_ROW);
        for (int y = 0; y < platform::GLYPH_HEIGHT; ++y) {
            std::memset(base + y * platform::TILE_SIZE, d + 1, platform::GLYPH_WIDTH);
        }
    }
}

void install_test_tiles() {
    for (int t = 0; t < platform::TILE_COUNT; ++t) {
        // Leaving the sheet alone lets the two install functions run in either order.
        if (t < platform::TILES_PER_SET && is_sheet_tile(t)) continue;
        // Colours run from 100 to 249 and start over, clear of the glyph colours 1 to 54.
        std::memset(platform::screen.tile_bank[t], 100 + t % 150, platform::TILE_BYTES);
    }
}

int pixel(int x, int y) { return platform::screen_row(y)[x]; }

std::string centred_screen_text(int y, int length) {
    return screen_text(platform::CENTRE_X - platform::GLYPH_WIDTH * (length / 2), y, length);
}

std::string screen_text(int x, int y, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const int left = x + platform::GLYPH_WIDTH * i;
        // The top left pixel speaks for the cell; any other colour inside makes it '%', as when
        // reading starts off the glyph grid.
        const int colour = pixel(left, y);
        bool uniform = true;
        for (int row = 0; row < platform::GLYPH_HEIGHT && uniform; ++row) {
            for (int col = 0; col < platform::GLYPH_WIDTH; ++col) {
                if (pixel(left + col, y + row) != colour) uniform = false;
            }
        }
        if (!uniform) {
            text += '%';
        } else if (colour == 0) {
            text += '_';
        } else if (colour - 1 < platform::FONT_GLYPHS) {
            text += platform::FONT_ALPHABET[colour - 1];
        } else if (colour - 1 == platform::MISSING_GLYPH) {
            text += '~';
        } else {
            text += '%';
        }
    }
    return text;
}

}  // namespace test_support
