/*
 * Paints into a flat RGB byte buffer and hands pictures to the PNG writer row by row. Numbers are
 * drawn block by block through fill, and both PNG functions wrap their pixels in a FlatRows that
 * flat_row turns into one row pointer at a time. Coordinates are used without clipping, so
 * rectangles and digits must lie wholly inside the canvas.
 */
#include "qxtool/png_canvas.h"

#include <cstdio>

#include "picture/png_writer.h"

namespace qxtool {

namespace {

constexpr Rgb DIGIT_COLOUR = {255, 255, 255};
// Three blocks of digit and one blank: 4 * 2 = 8 canvas pixels from one digit to the next.
constexpr int DIGIT_ADVANCE = 4 * DIGIT_SCALE;  // a digit and a gap

// 3 x 5 digits, one row per entry, bit 2 the leftmost pixel.
constexpr uint8_t DIGITS[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

struct FlatRows {
    const uint8_t* pixels;
    int stride;
};

// The result points into the caller's own pixels, which must therefore stay alive until the write
// returns.
const uint8_t* flat_row(int y, const void* context) {
    const FlatRows* rows = static_cast<const FlatRows*>(context);
    return rows->pixels + static_cast<size_t>(y) * rows->stride;
}

}  // namespace

Canvas make_canvas(int width, int height, Rgb background) {
    Canvas canvas{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
    fill(canvas, 0, 0, width, height, background);
    return canvas;
}

void fill(Canvas& canvas, int x, int y, int w, int h, Rgb colour) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            // On a canvas 10 pixels wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 3 = 69.
            uint8_t* p = &canvas.rgb[(static_cast<size_t>(j) * canvas.width + i) * 3];
            p[0] = colour.r, p[1] = colour.g, p[2] = colour.b;
        }
    }
}

// The number must be zero or more, as DIGITS has no glyph for a sign.
void draw_number(Canvas& canvas, int x, int y, int number) {
    char text[12];
    std::snprintf(text, sizeof text, "%d", number);
    for (const char* c = text; *c != '\0'; ++c, x += DIGIT_ADVANCE) {
        const uint8_t* glyph = DIGITS[*c - '0'];
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                // 4 >> col tests bits 4, 2 and 1 from left to right, so a row value of 6 paints
                // the left two blocks.
                if ((glyph[row] & (4 >> col)) == 0) continue;
                fill(canvas, x + col * DIGIT_SCALE, y + row * DIGIT_SCALE, DIGIT_SCALE, DIGIT_SCALE, DIGIT_COLOUR);
            }
        }
    }
}

bool write_indexed_png(const char* path, int width, int height, int stride, const uint8_t* pixels,
                       const uint8_t* palette) {
    const FlatRows rows{pixels, stride};
    return picture::write_png(path, width, height, picture::PngColours::INDEXED, palette, flat_row, &rows);
}

bool write_canvas_png(const char* path, const Canvas& canvas) {
    const FlatRows rows{canvas.rgb.data(), canvas.width * 3};
    return picture::write_png(path, canvas.width, canvas.height, picture::PngColours::RGB, nullptr, flat_row, &rows);
}

}  // namespace qxtool
