// Level texts: a level as 15 lines of 24 hexadecimal digits, one tile code per
// cell, top row first. Blank lines and lines starting with '#' are skipped, so
// a level file can carry a title comment. Used by the level pack and qxtool.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/play_grid.h"

namespace archive {

constexpr int LEVEL_TEXT_ERROR_CAPACITY = 128;
// 15 lines of 24 digits and a line end.
constexpr int LEVEL_TEXT_BYTES = engine::LEVEL_ROWS * (engine::LEVEL_COLUMNS + 1);

// Parses `length` bytes of text into a record. False, with a message naming the
// line, when the text is not exactly 15 rows of 24 hexadecimal digits.
bool parse_level_text(const char* text, size_t length, uint8_t record[engine::LEVEL_RECORD_BYTES],
                      char error[LEVEL_TEXT_ERROR_CAPACITY]);

// Writes the 15 rows (lower-case digits, each ended by '\n') and a terminator
// into `out`, which holds at least LEVEL_TEXT_BYTES + 1 characters.
void format_level_text(const uint8_t record[engine::LEVEL_RECORD_BYTES], char* out);

// The level's title: its first comment line without the '#' and the spaces
// around it; "" without one. Cut to fit `capacity`.
void level_text_title(const char* text, size_t length, char* title, int capacity);

// Reads and parses a level file. False with a message (without the file name).
// With `title`, also the level's title.
bool read_level_file(const char* path, uint8_t record[engine::LEVEL_RECORD_BYTES],
                     char error[LEVEL_TEXT_ERROR_CAPACITY], char* title = nullptr, int title_capacity = 0);

}  // namespace archive
