// Small helpers for reading qxtool's command-line options.
#pragma once
#include <cstdint>

namespace qxtool {

// A whole decimal number within [low, high]; false otherwise.
bool parse_int(const char* text, long low, long high, long* out);

// Reads a whole file of at most `capacity` bytes; the byte count, or -1 when
// it cannot be read or is larger.
int read_small_file(const char* path, uint8_t* buffer, int capacity);

}  // namespace qxtool
