#include "qxtool/png_canvas.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace qxtool {

namespace {

constexpr Rgb DIGIT_COLOUR = {255, 255, 255};
constexpr int DIGIT_ADVANCE = 4 * DIGIT_SCALE;  // a digit and a gap

// 3 x 5 digits, one row per entry, bit 2 the leftmost pixel.
constexpr uint8_t DIGITS[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// One PNG from rows of 1 byte a pixel (indices into palette) or 3 (RGB).
bool write_png(const char* path, int width, int height, int stride, const uint8_t* rows, bool indexed,
               const uint8_t* palette) {
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (indexed) {
            png_color colours[256];
            for (int i = 0; i < 256; ++i) colours[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
            png_set_PLTE(png, info, colours, 256);
        }
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) png_write_row(png, rows + static_cast<size_t>(y) * stride);
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    if (std::fclose(out) != 0) ok = false;
    if (!ok) std::remove(path);
    return ok;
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
            uint8_t* p = &canvas.rgb[(static_cast<size_t>(j) * canvas.width + i) * 3];
            p[0] = colour.r, p[1] = colour.g, p[2] = colour.b;
        }
    }
}

void draw_number(Canvas& canvas, int x, int y, int number) {
    char text[12];
    std::snprintf(text, sizeof text, "%d", number);
    for (const char* c = text; *c != '\0'; ++c, x += DIGIT_ADVANCE) {
        const uint8_t* glyph = DIGITS[*c - '0'];
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                if ((glyph[row] & (4 >> col)) == 0) continue;
                fill(canvas, x + col * DIGIT_SCALE, y + row * DIGIT_SCALE, DIGIT_SCALE, DIGIT_SCALE, DIGIT_COLOUR);
            }
        }
    }
}

bool write_indexed_png(const char* path, int width, int height, int stride, const uint8_t* pixels,
                       const uint8_t* palette) {
    return write_png(path, width, height, stride, pixels, true, palette);
}

bool write_canvas_png(const char* path, const Canvas& canvas) {
    return write_png(path, canvas.width, canvas.height, canvas.width * 3, canvas.rgb.data(), false, nullptr);
}

}  // namespace qxtool
