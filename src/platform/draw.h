// Drawing primitives on the screen surface. Nothing clips: callers keep every
// shape inside the screen. Colours are palette indices; 256 and 257 stand for
// the darkest and the brightest index of the current palette.
#pragma once
#include <cstdint>

namespace platform {

constexpr int SAVE_AREA_COUNT = 128;
constexpr int POINTER_SAVE_AREA = 127;  // areas 0..15 belong to the sprite slots
constexpr int INVERT_BLOCK_SIZE = 11;

void clear_screen();

// The 8 x 8 pixels from (x, y).
void fill_block8(int x, int y, int colour);

// The n x n pixels from (x, y).
void fill_square(int x, int y, int n, int colour);

// Outline from (x, y) to (x + n, y + n) inclusive: n + 1 pixels a side.
void draw_square(int x, int y, int n, int colour);

// Outline from (x, y) to (x + w, y + h) inclusive.
void draw_rect(int x, int y, int w, int h, int colour);

// Complements the 11 x 11 pixels from (x, y); twice restores them.
void invert_block(int x, int y);

// Copies bank tile `tile` to (x, y), leaving the pixels under colour 0 alone.
void draw_tile(int x, int y, int tile);

// Copies 24 rows of 24 bytes to (x, y), every pixel.
void put_block(int x, int y, const uint8_t* block);

// Keep and give back the 24 x 24 pixels under a sprite or the pointer.
void save_under(int x, int y, int area);
void restore_under(int x, int y, int area);

}  // namespace platform
