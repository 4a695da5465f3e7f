// Writing IFF ILBM pictures: 8 bitplanes, ByteRun1 rows, a full 256-entry
// colour map. The same layout the picture reader accepts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace picture {

constexpr int WRITER_MAX_WIDTH = 640;           // the row buffer holds one screen row
constexpr int WRITER_PLANES = 8;
constexpr int PALETTE_SIZE = 256 * 3;           // red, green, blue per entry
constexpr int PICTURE_FILE_MODE = 0600;

// Fills row_buffer with the colour indices of picture row `row`.
using RowCallback = std::function<void(uint8_t* row_buffer, int row)>;

enum PictureWriteResult { PICTURE_WRITTEN = 0, PICTURE_NOT_WRITTEN = 1, PICTURE_EXISTS = 2 };

// Writes a width x height picture whose rows come from fill_row. The file is
// built beside its final name and renamed into place only when complete, so an
// existing file is never left half-replaced.
// Returns PICTURE_WRITTEN, or PICTURE_NOT_WRITTEN: the file cannot be
// created, a write or the final rename failed (logged; the old file is then
// untouched), or the width is outside 1..640 or the height outside 0..65535.
int write_picture(const char* file_name, int width, int height, RowCallback fill_row, const uint8_t* palette);

// The same for a file that must be new: PICTURE_EXISTS, and nothing written,
// when a file of that name is there already (made meanwhile by another copy
// of the game, say).
int write_new_picture(const char* file_name, int width, int height, RowCallback fill_row, const uint8_t* palette);

// ByteRun1-packs one plane row of `length` bytes (at most 128) into `out`,
// which must hold PACKED_ROW_CAPACITY bytes. Returns the packed length.
constexpr int PACKED_ROW_CAPACITY = 2 * 128 + 2;
int pack_plane_row(const uint8_t* row, int length, uint8_t* out);

}  // namespace picture
