// Reading PNG pictures that other painting programs write, as red, green,
// blue and opacity, for taking artwork in.
#pragma once
#include <cstddef>
#include <cstdint>

namespace picture {

struct PngPicture {
    uint8_t* rgba;    // the caller's buffer: 4 bytes a pixel, rows one after the other
    size_t capacity;  // its size in bytes
    int width;        // filled by the read
    int height;
};

// Reads the PNG at `path` (a regular file) into `picture`. Returns nullptr,
// or a message for a person: the file cannot be opened, is no PNG, is
// damaged, or is larger than the buffer holds.
const char* read_png(const char* path, PngPicture* picture);

}  // namespace picture
