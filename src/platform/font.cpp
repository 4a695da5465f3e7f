#include "platform/font.h"

#include <array>
#include <cstring>

#include "platform/screen.h"

namespace platform {

namespace {

// The glyph sheet is 9 glyphs across and 6 down, starting at (216, 120) of
// the background picture: tile 69 of the bank.
constexpr int SHEET_FIRST_TILE = 69;
constexpr int SHEET_COLUMNS = 9;
constexpr int GLYPHS_PER_TILE_ROW = TILE_SIZE / GLYPH_WIDTH;  // 3 across a tile
constexpr int GLYPH_ROWS_PER_TILE = TILE_SIZE / GLYPH_HEIGHT;  // 2 down a tile

constexpr uint8_t FIRST_SHOWN_CHARACTER = ' ';

constexpr char lower_case(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Character code -> glyph number: letters map to their capital glyphs in both
// cases; everything else outside the alphabet to the missing glyph.
constexpr std::array<uint8_t, FONT_MAP_SIZE> make_font_map() {
    std::array<uint8_t, FONT_MAP_SIZE> map = {};
    for (uint8_t& glyph : map) glyph = MISSING_GLYPH;
    for (int i = 0; i < FONT_GLYPHS; ++i) {
        const char c = FONT_ALPHABET[i];
        map[static_cast<uint8_t>(c)] = static_cast<uint8_t>(i);
        map[static_cast<uint8_t>(lower_case(c))] = static_cast<uint8_t>(i);
    }
    return map;
}

constexpr std::array<uint8_t, FONT_MAP_SIZE> FONT_MAP = make_font_map();

}  // namespace

int glyph_of(char c) {
    const uint8_t code = static_cast<uint8_t>(c);
    return code < FONT_MAP_SIZE ? FONT_MAP[code] : MISSING_GLYPH;
}

namespace {

// The glyph's top-left pixel in the tile bank; rows are TILE_SIZE apart.
const uint8_t* glyph_pixels(char c) {
    const int d = glyph_of(c);
    const int sheet_row = d / SHEET_COLUMNS;
    const int sheet_col = d % SHEET_COLUMNS;
    const int tile = SHEET_FIRST_TILE + TILES_PER_ROW * (sheet_row / GLYPH_ROWS_PER_TILE) +
                     sheet_col / GLYPHS_PER_TILE_ROW;
    return screen.tile_bank[tile] + GLYPH_HEIGHT * (sheet_row % GLYPH_ROWS_PER_TILE) * TILE_SIZE +
           GLYPH_WIDTH * (sheet_col % GLYPHS_PER_TILE_ROW);
}

}  // namespace

void draw_glyph(int x, int y, char c) {
    const uint8_t* src = glyph_pixels(c);
    for (int row = 0; row < GLYPH_HEIGHT; ++row) memcpy(screen_row(y + row) + x, src + row * TILE_SIZE, GLYPH_WIDTH);
}

bool glyph_ink(char c, int column, int row) { return glyph_pixels(c)[row * TILE_SIZE + column] != 0; }

void draw_text(const char* text, int x, int y) {
    for (; *text != '\0'; ++text, x += GLYPH_WIDTH) {
        // A line end or another control character keeps its cell but is no
        // character to show: the cell is left as it is.
        if (static_cast<uint8_t>(*text) < FIRST_SHOWN_CHARACTER) continue;
        draw_glyph(x, y, *text);
    }
}

void draw_centred_line(const char* text) {
    const int length = static_cast<int>(strlen(text));
    draw_text(text, CENTRE_X - GLYPH_WIDTH * (length / 2), screen.text_y);
    screen.text_y += LINE_SPACING;
}

void draw_left_line(const char* text) {
    draw_text(text, LEFT_LINE_X, screen.text_y);
    screen.text_y += LINE_SPACING;
}

}  // namespace platform
