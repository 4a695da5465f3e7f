// PNG files for the tools: pictures for today's viewers and the desktop's icons.
#pragma once
#include <cstdint>

namespace png_file {

enum class Pixels {
    INDEXED,  // one byte a pixel, an index into the 256-entry palette
    RGB,      // three bytes a pixel
    RGBA,     // four bytes a pixel, the fourth its opacity
};

// Writes `height` rows, `stride` bytes apart, as a PNG. The palette (768
// bytes) is for INDEXED only. False, and no file left behind, on failure.
bool write_png(const char* path, int width, int height, int stride, const uint8_t* rows, Pixels kind,
               const uint8_t* palette = nullptr);

}  // namespace png_file
