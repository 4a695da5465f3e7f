#include "make_artwork/sheet.h"

#include <cstdio>
#include <cstring>

namespace artwork {

namespace {

// All colours of the four sets. Black, white and the greys are shared, so the
// merged screen palette holds them once.
constexpr Ink INKS[] = {
    // shared
    {'K', 0, 0, 0},       {'1', 36, 36, 40},    {'2', 72, 72, 80},    {'3', 112, 112, 120},
    {'4', 152, 152, 160}, {'5', 196, 196, 204}, {'W', 255, 255, 255},
    // night-blue cave air behind the level, and the shadows on it
    {'a', 10, 12, 26},    {'b', 16, 18, 36},    {'c', 22, 25, 48},    {'d', 30, 34, 62},
    {'z', 4, 5, 12},
    // brick
    {'r', 58, 40, 38},    {'R', 120, 36, 26},   {'q', 164, 56, 36},   {'Q', 198, 86, 54},   {'p', 226, 128, 88},
    // steel
    {'t', 44, 52, 70},    {'u', 86, 98, 122},   {'U', 130, 144, 170}, {'v', 182, 194, 218},
    // wood
    {'w', 94, 56, 24},    {'x', 150, 98, 44},   {'X', 206, 152, 84},
    // crystal: a dark violet edge and face, a light face, a pale lilac edge that
    // the sparkle of light shares
    {'g', 66, 28, 104},   {'G', 128, 62, 188},  {'e', 184, 128, 240}, {'k', 236, 214, 255},
    // yellow: the golems' eyes
    {'h', 255, 212, 70},  {'H', 255, 246, 184},
    // diamond
    {'i', 24, 92, 176},   {'j', 64, 172, 240},  {'J', 166, 234, 255},
    // editor markers
    {'n', 64, 210, 96},   {'m', 230, 52, 52},
    // hero: hard hat, skin, blue shirt, khaki trousers, boots
    {'o', 18, 22, 46},    {'y', 234, 190, 28},  {'Y', 255, 232, 120}, {'s', 236, 176, 128},
    {'S', 186, 118, 82},  {'B', 44, 94, 210},   {'C', 100, 148, 244}, {'D', 150, 118, 76},
    {'E', 72, 44, 26},
    // main enemy: crimson, horned, glowing eyes
    {'f', 44, 6, 16},     {'F', 136, 18, 34},   {'I', 204, 38, 48},   {'L', 246, 100, 90},
    {'M', 234, 222, 190}, {'O', 78, 28, 92},    {'P', 124, 54, 136},
    // hidden enemy: green, with a magenta spiral
    {'l', 8, 44, 20},     {'T', 22, 110, 44},   {'V', 70, 184, 70},   {'Z', 160, 236, 116},
    {'A', 200, 64, 220},  {'N', 250, 160, 255},
};

}  // namespace

const Ink* find_ink(char key) {
    for (const Ink& ink : INKS)
        if (ink.key == key) return &ink;
    return nullptr;
}

void clear_sheet(Sheet& sheet) {
    memset(sheet.pixels, 0, sizeof sheet.pixels);
    sheet.ink_count = 0;
}

uint8_t ink_index(Sheet& sheet, char key) {
    for (int i = 0; i < sheet.ink_count; ++i)
        if (sheet.inks[i] == key) return static_cast<uint8_t>(i + 1);
    if (find_ink(key) == nullptr || sheet.ink_count == MAX_INKS) {
        // A typo in a map must not pass silently: draw it in a glaring colour.
        std::fprintf(stderr, "make_artwork: unknown ink '%c'\n", key);
        return ink_index(sheet, 'm');
    }
    sheet.inks[sheet.ink_count++] = key;
    return static_cast<uint8_t>(sheet.ink_count);
}

void sheet_palette(const Sheet& sheet, uint8_t* palette) {
    memset(palette, 0, 768);
    for (int i = 0; i < sheet.ink_count; ++i) {
        const Ink* ink = find_ink(sheet.inks[i]);
        const uint8_t rgb[3] = {ink->r, ink->g, ink->b};
        for (int c = 0; c < 3; ++c) {
            palette[3 * (i + 1) + c] = rgb[c];
            palette[3 * (254 - i) + c] = static_cast<uint8_t>(255 - rgb[c]);
        }
    }
    for (int c = 0; c < 3; ++c) palette[3 * 255 + c] = 255;  // the complement of black
}

int tile_x(int tile) { return TILE * (tile % TILES_ACROSS); }
int tile_y(int tile) { return TILE * (tile / TILES_ACROSS); }

void put(Sheet& sheet, int tile, int x, int y, char key) {
    if (x < 0 || y < 0 || x >= TILE || y >= TILE || key == CLEAR || key == ' ') return;
    sheet.pixels[(tile_y(tile) + y) * SHEET_WIDTH + tile_x(tile) + x] = ink_index(sheet, key);
}

char get(const Sheet& sheet, int tile, int x, int y) {
    const uint8_t c = sheet.pixels[(tile_y(tile) + y) * SHEET_WIDTH + tile_x(tile) + x];
    return c == 0 ? CLEAR : sheet.inks[c - 1];
}

void fill(Sheet& sheet, int tile, int x, int y, int w, int h, char key) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) put(sheet, tile, i, j, key);
}

void stamp(Sheet& sheet, int tile, int x, int y, const char* const* rows, int row_count, bool mirrored) {
    for (int j = 0; j < row_count; ++j) {
        const int w = static_cast<int>(strlen(rows[j]));
        for (int i = 0; i < w; ++i) put(sheet, tile, x + (mirrored ? w - 1 - i : i), y + j, rows[j][i]);
    }
}

void clear_key_tile(KeyTile& t) { memset(t.key, CLEAR, sizeof t.key); }

void key_put(KeyTile& t, int x, int y, char key) {
    if (x < 0 || y < 0 || x >= TILE || y >= TILE || key == CLEAR || key == ' ') return;
    t.key[y][x] = key;
}

void key_stamp(KeyTile& t, int x, int y, const char* const* rows, int row_count, bool mirrored) {
    for (int j = 0; j < row_count; ++j) {
        const int w = static_cast<int>(strlen(rows[j]));
        for (int i = 0; i < w; ++i) key_put(t, x + (mirrored ? w - 1 - i : i), y + j, rows[j][i]);
    }
}

void place(Sheet& sheet, int tile, const KeyTile& t) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) put(sheet, tile, x, y, t.key[y][x]);
}

}  // namespace artwork
