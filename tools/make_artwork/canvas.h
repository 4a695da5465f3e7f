// A 320 x 200 artwork picture being drawn, and the small raster toolkit the
// artwork sources draw with. Tile t is the 24 x 24 square at
// (24 (t mod 12), 24 (t div 12)); colour 0 is transparent.
#pragma once
#include <cstdint>

namespace artwork {

constexpr int PICTURE_WIDTH = 320;
constexpr int PICTURE_HEIGHT = 200;
constexpr int TILE = 24;
constexpr int TILES_PER_ROW = 12;

// Colours every set shares at the same index, so the graphics editor's tool
// icons (copied straight from the picture) look the same whatever set it shows.
constexpr uint8_t CLEAR = 0;
constexpr uint8_t INK = 1;  // black outlines
constexpr uint8_t WHITE = 2;
constexpr uint8_t GREY_LIGHT = 3;
constexpr uint8_t GREY = 4;
constexpr uint8_t GREY_DARK = 5;
constexpr uint8_t GREY_DEEP = 6;
constexpr uint8_t FIRST_SET_COLOUR = 8;

struct Picture {
    uint8_t pixels[PICTURE_HEIGHT][PICTURE_WIDTH];
    uint8_t palette[256 * 3];
    int colours_defined;  // highest palette index given + 1
};

// Clears the picture and defines the shared colours.
void begin_picture(Picture* p);
void define_colour(Picture* p, uint8_t index, uint8_t red, uint8_t green, uint8_t blue);

// A 24 x 24 working tile; drawn into, then placed in a picture.
struct Tile {
    uint8_t px[TILE][TILE];
};

void clear_tile(Tile* t);
void put_tile(Picture* p, int tile_number, const Tile& t);
Tile get_tile(const Picture& p, int tile_number);

void set_pixel(Tile* t, int x, int y, uint8_t colour);  // ignores pixels outside the tile
uint8_t pixel_at(const Tile& t, int x, int y);          // 0 outside the tile
void fill_rect(Tile* t, int x, int y, int w, int h, uint8_t colour);
void draw_line(Tile* t, int x0, int y0, int x1, int y1, uint8_t colour);
void thick_line(Tile* t, int x0, int y0, int x1, int y1, int width, uint8_t colour);
void fill_disc(Tile* t, int cx, int cy, int radius, uint8_t colour);

// Draws a character map: one string per row, each character looked up in
// `legend` (pairs of a character and a colour, ended by '\0'); '.' and
// characters not in the legend are left alone.
struct LegendEntry {
    char symbol;
    uint8_t colour;
};
void draw_map(Tile* t, int x, int y, const char* const* rows, int row_count, const LegendEntry* legend);

// Every transparent pixel that touches a drawn one (4-neighbours) becomes `colour`.
void outline(Tile* t, uint8_t colour);
void mirror_left_right(Tile* t);

}  // namespace artwork
