// Pictures qxtool builds for today's viewers: an RGB canvas with numbered
// labels, and PNG files written from it or from an indexed picture.
#pragma once
#include <cstdint>
#include <vector>

namespace qxtool {

struct Rgb {
    uint8_t r, g, b;
};

struct Canvas {
    int width;
    int height;
    std::vector<uint8_t> rgb;  // width * height pixels, three bytes each
};

constexpr int DIGIT_SCALE = 2;
constexpr int LABEL_HEIGHT = 5 * DIGIT_SCALE + 4;  // a number's strip: its digits and a margin
constexpr Rgb LABEL_COLOUR = {24, 24, 24};

Canvas make_canvas(int width, int height, Rgb background);
void fill(Canvas& canvas, int x, int y, int w, int h, Rgb colour);

// A decimal number in 3 x 5 block digits, DIGIT_SCALE pixels a block, its
// top-left corner at (x, y).
void draw_number(Canvas& canvas, int x, int y, int number);

// An indexed picture (rows `stride` bytes apart, `palette` of 256 RGB
// triples) or the canvas as a PNG. False when it cannot be written.
bool write_indexed_png(const char* path, int width, int height, int stride, const uint8_t* pixels,
                       const uint8_t* palette);
bool write_canvas_png(const char* path, const Canvas& canvas);

}  // namespace qxtool
