// Reading IFF ILBM pictures (up to 8 bitplanes, packed with ByteRun1 or
// uncompressed) and loading the four artwork sets from them.
#pragma once
#include <cstddef>
#include <cstdint>

namespace picture {

constexpr int PICTURE_BUFFER_SIZE = 64000;  // 320 x 200 colour indices
constexpr int COLOUR_MAP_SIZE = 256 * 3;
constexpr int HEADER_BUFFER_SIZE = 256;
constexpr int READ_BUFFER_SIZE = 1024;
constexpr int MAX_PLANES = 8;
constexpr int MAX_ROW_BYTES = 128;          // one plane row: widths up to 1024

constexpr const char* NO_PICTURE_MEMORY_MESSAGE = "Could not allocate memory for picture.\n";
constexpr const char* CANNOT_OPEN_MESSAGE = "Cannot open picture file.\n";
constexpr const char* NOT_IFF_MESSAGE = "Picture file must be in IFF format.\n";
constexpr const char* DAMAGED_MESSAGE = "Picture file is damaged or too large.\n";
constexpr const char* NOT_REGULAR_MESSAGE = "Picture file is not a regular file.\n";
constexpr const char* NO_SET_MEMORY_MESSAGE = "Could not allocate memory for gfx set.\n";
constexpr const char* NO_SUCH_SET_MESSAGE = "No such artwork set.\n";

struct PictureShape {
    int width;
    int height;
    int planes;
    int row_bytes;  // (width + 7) / 8; a decoded row holds row_bytes x 8 pixels
};

// Finds `file_name` in the user directory, then along the data search path,
// and reads the first one that opens. Returns nullptr or a message text. A
// file in the user directory that is there but cannot be read, or is not a
// regular file, ends the search with its message.
// Every load starts from a cleared picture buffer and colour map, so a small
// picture or a short colour map never inherits what an earlier load left.
const char* load_picture(const char* file_name);

// What the last load_picture read: the pixels (rows packed one after the
// other; nullptr before the first call), the 768-byte colour map, the shape.
const uint8_t* picture_pixels();
const uint8_t* picture_colour_map();
PictureShape picture_shape();

// Loads set 0..3 from its configured file into artwork_sets[set] (pixels and
// palette; remap is left alone). Returns nullptr, or a message the caller
// prints: "<file name>:<reason>" for reading failures. The message lives in a
// shared buffer that the next call overwrites. On failure the set keeps what
// it held.
const char* load_artwork_set(int set);

// The same from the set's shipped picture in the game's data, passing over
// the user directory: what the game falls back on when the configured picture
// cannot be used.
const char* load_shipped_artwork_set(int set);

// Where the last load_picture found its file (or failed on it): the path and
// whether it lies in the user directory; "" when no file was found at all.
const char* last_picture_path();
bool last_picture_in_user_directory();

// Reads a picture into buffers of the caller's (tools: screenshots are larger
// than an artwork set). `pixels` holds `capacity` bytes, `colour_map` 768;
// both are cleared first. Pictures whose pixels would not fit are refused.
struct PictureTarget {
    uint8_t* pixels;
    size_t capacity;
    uint8_t* colour_map;
    PictureShape shape;  // filled by the read
};
const char* read_picture_file(const char* path, PictureTarget* target);
const char* read_picture_bytes(const uint8_t* data, size_t size, PictureTarget* target);

// The reader takes its two kinds of buffer through this allocator (malloc by
// default; nullptr restores it), so the out-of-memory paths can be tried.
using Allocator = void* (*)(size_t);
void set_picture_allocator(Allocator allocate);

// Frees the picture buffer and the sets' pictures, as at program start.
void release_picture_memory();

}  // namespace picture
