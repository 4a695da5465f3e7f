/*
 * Writes 8-bit pixel rows to a PNG through libpng. One success flag starts false and turns true
 * only after the last write; every path past opening the file runs through the same cleanup, which
 * removes the file if the flag is still false.
 */
#include "png_file/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace png_file {

namespace {

int colour_type(Pixels kind) {
    switch (kind) {
    case Pixels::INDEXED: return PNG_COLOR_TYPE_PALETTE;
    case Pixels::RGB: return PNG_COLOR_TYPE_RGB;
    case Pixels::RGBA: break;
    }
    return PNG_COLOR_TYPE_RGB_ALPHA;
}

}  // namespace

bool write_png(const char* path, int width, int height, int stride, const uint8_t* rows, Pixels kind,
               const uint8_t* palette) {
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    // With no error handlers given, libpng reports an error by jumping back here with a non-zero
    // value, which skips the block and leaves ok false.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     colour_type(kind), PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (kind == Pixels::INDEXED) {
            png_color colours[256];
            for (int i = 0; i < 256; ++i) colours[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
            png_set_PLTE(png, info, colours, 256);
        }
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) png_write_row(png, rows + static_cast<size_t>(y) * stride);
        png_write_end(png, nullptr);
        ok = true;
    }
    // Also reached when creating either struct failed; libpng accepts null pointers here.
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only now, so a failed close counts as a failed write.
    if (std::fclose(out) != 0) ok = false;
    if (!ok) std::remove(path);
    return ok;
}

}  // namespace png_file
