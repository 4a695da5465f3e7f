// The graphics editor's pixel operations on 24 x 24 tile buffers: brushes,
// lines, rectangles, flood fill, preview marks, brush capture and the
// mirror / flip / rotate transformations. They know nothing of the screen and
// never write outside the buffer they are given.
#pragma once
#include <cstdint>

namespace gfx_editor {

constexpr int TILE_SIZE = 24;
constexpr int TILE_PIXELS = TILE_SIZE * TILE_SIZE;  // pixel (c, r) is element 24 r + c

constexpr int BUTTON_LEFT = 1;
constexpr int BUTTON_RIGHT = 2;

constexpr int CUSTOM_BRUSH_SHAPE = 0;
constexpr int BRUSH_SHAPE_COUNT = 6;  // built-in shapes 1..6

struct CustomBrush {
    uint8_t pixels[TILE_PIXELS];  // row-major, width entries per row
    int width;                    // 0..24; 0 x 0 draws nothing
    int height;
    int handle_x;                 // the brush pixel that lands on the stamped position
    int handle_y;
    uint8_t transparent_colour;   // brush pixels of this colour are never drawn
};

// What the editor hands to the brush operations.
struct DrawingState {
    uint8_t left_colour;
    uint8_t right_colour;
    int brush_shape;  // 0 the custom brush, 1..6 a built-in shape
    CustomBrush custom_brush;
};

// Right button held: the right colour; otherwise the left.
uint8_t colour_for_buttons(const DrawingState& state, int buttons);

// Draws the active brush once at (column, row).
void stamp_brush(const DrawingState& state, uint8_t* tile, int column, int row, int buttons);

// Stamps the brush along the line from (x0, y0) to (x1, y1), both ends included.
void draw_brush_line(const DrawingState& state, uint8_t* tile, int x0, int y0, int x1, int y1, int buttons);

// Rectangles are given by two corners in any order, both included; parts
// outside the tile are left out.
void fill_rectangle(uint8_t* tile, int c0, int r0, int c1, int r1, uint8_t colour);

// Fills the 4-connected area of the colour at (column, row). Returns the most
// positions that were waiting in the queue at one time (0 when nothing changed).
int flood_fill(uint8_t* tile, int column, int row, uint8_t colour);

// Preview marks: each pixel complemented (255 - v) exactly once.
void invert_outline(uint8_t* tile, int c0, int r0, int c1, int r1);
void invert_crosshair(uint8_t* tile, int column, int row);

// Makes the rectangle the custom brush, its handle at the middle.
void capture_brush(CustomBrush* brush, const uint8_t* tile, int c0, int r0, int c1, int r1, uint8_t transparent);

void mirror_tile(uint8_t* tile);  // left to right
void flip_tile(uint8_t* tile);    // top to bottom
void rotate_tile(uint8_t* tile);  // 90 degrees clockwise

void mirror_brush(CustomBrush* brush);
void flip_brush(CustomBrush* brush);
void rotate_brush(CustomBrush* brush);  // width and height, handle x and y exchange

void clear_tile(uint8_t* tile, uint8_t colour);

}  // namespace gfx_editor
