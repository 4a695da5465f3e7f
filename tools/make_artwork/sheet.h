// An artwork picture being drawn: 320 x 200 colour indices and the palette
// they index. Art is written with one-character ink keys; a sheet gives an ink
// its own colour index the first time it is used, so every set's palette
// holds exactly the inks its tiles use.
#pragma once
#include <cstdint>

namespace artwork {

constexpr int SHEET_WIDTH = 320;
constexpr int SHEET_HEIGHT = 200;
constexpr int TILE = 24;
constexpr int TILES_ACROSS = 12;
constexpr int MAX_INKS = 127;  // the upper half of the palette holds their complements

// Map characters that leave a pixel alone (colour 0 stays: see-through).
constexpr char CLEAR = '.';

struct Ink {
    char key;
    uint8_t r, g, b;
};

struct Sheet {
    uint8_t pixels[SHEET_WIDTH * SHEET_HEIGHT];
    char inks[MAX_INKS];  // the key of colour index i + 1
    int ink_count;
};

void clear_sheet(Sheet& sheet);

// Colour index of an ink key in this sheet, giving it one if it has none yet.
uint8_t ink_index(Sheet& sheet, char key);

// The 768-byte palette: entry 0 black, then the sheet's inks; entry 255 - i
// holds the complement of entry i, so the graphics editor's inverted tool
// cells show the negative of the icon.
void sheet_palette(const Sheet& sheet, uint8_t* palette);

int tile_x(int tile);
int tile_y(int tile);

// Pixel (x, y) of a tile; outside the tile nothing happens, so drawing code
// can overshoot without spilling into a neighbour.
void put(Sheet& sheet, int tile, int x, int y, char key);
char get(const Sheet& sheet, int tile, int x, int y);  // CLEAR for colour 0
void fill(Sheet& sheet, int tile, int x, int y, int w, int h, char key);

// Copies a character map (rows of equal length) into a tile at (x, y);
// CLEAR and ' ' leave the pixel alone. mirrored flips it left to right.
void stamp(Sheet& sheet, int tile, int x, int y, const char* const* rows, int row_count, bool mirrored = false);

// A 24 x 24 scratch tile of ink keys, for art that is built up in layers and
// then placed, recoloured or mirrored as a whole.
struct KeyTile {
    char key[TILE][TILE];
};
void clear_key_tile(KeyTile& t);
void key_put(KeyTile& t, int x, int y, char key);
void key_stamp(KeyTile& t, int x, int y, const char* const* rows, int row_count, bool mirrored = false);
void place(Sheet& sheet, int tile, const KeyTile& t);

// The global ink table: every colour any set uses, by key.
const Ink* find_ink(char key);

}  // namespace artwork
