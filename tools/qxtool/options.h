// Small helpers for reading qxtool's command-line options.
#pragma once
#include <cstdint>
#include <cstdio>

namespace qxtool {

// A whole decimal number within [low, high]; false otherwise.
bool parse_int(const char* text, long low, long high, long* out);

// Every file qxtool reads and writes passes one of these two checks: inputs
// are regular files (a FIFO would block the tool for ever, a device has no
// end), outputs go to a new path or over a regular file (never over a device
// or a FIFO). Each says what is wrong on standard error, as
// "qxtool COMMAND: PATH is a FIFO, not a regular file".

// Reads a whole regular file of at most `capacity` bytes: the byte count, or
// -1 after a message naming `what` ("movie", "run") and the reason.
int read_small_file(const char* command, const char* what, const char* path, uint8_t* buffer, int capacity);

// A regular file opened for reading, as a stream; null after a message.
FILE* open_input(const char* command, const char* what, const char* path);

// Whether `path` may be written; false after a message.
bool output_allowed(const char* command, const char* path);

}  // namespace qxtool
