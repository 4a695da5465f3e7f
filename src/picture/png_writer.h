// Writing PNG pictures, which every desktop viewer opens: the screenshots
// beside their IFF ILBM twins, the tool's conversions and the desktop's icons.
#pragma once
#include <cstdint>

namespace picture {

enum class PngColours { INDEXED, RGB, RGBA };

// Row y of the picture: width bytes of palette indices, 3 * width of red,
// green and blue, or 4 * width of red, green, blue and opacity.
using PngRowSource = const uint8_t* (*)(int y, const void* context);

// Writes the picture beside its final name and renames it into place only
// when complete, so an old file is never left half-replaced. `palette` (256
// red, green, blue entries) only for INDEXED. True when written; a failure is
// logged.
bool write_png(const char* path, int width, int height, PngColours colours, const uint8_t* palette,
               PngRowSource rows, const void* context);

// The same for a file that must be new: false, and nothing written, when a
// file of that name is there already.
bool write_new_png(const char* path, int width, int height, PngColours colours, const uint8_t* palette,
                   PngRowSource rows, const void* context);

}  // namespace picture
