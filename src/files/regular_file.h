// Opening the files the game and its tool read, and checking the places they
// write to: only regular files, and without ever blocking (a FIFO in the user
// directory would otherwise hang start-up), and never a device or a FIFO
// replaced by a save.
#pragma once
#include <cstddef>

namespace files {

enum OpenFailure {
    OPEN_MISSING = -1,      // nothing by that name
    OPEN_UNREADABLE = -2,   // there, but it cannot be opened (errno tells why)
    OPEN_NOT_REGULAR = -3,  // a directory, FIFO, device or socket
};

// A descriptor open for reading, or one of the failures.
int open_regular_file(const char* path);

// A few words for a failure of open_regular_file, for messages:
// "does not exist", "cannot be read (Permission denied)", "is a FIFO, not a
// regular file". The text lives in a buffer that the next call overwrites.
const char* describe_open_failure(int failure);

// Reads a whole regular file of at most `capacity` bytes: the byte count, or
// one of the OpenFailure values, or OPEN_TOO_LARGE.
constexpr int OPEN_TOO_LARGE = -4;
int read_whole_regular_file(const char* path, void* buffer, size_t capacity);

// Whether a save may put a file at `path`: null when nothing is there or a
// regular file is (a symbolic link is judged by what it points at), else what
// is in the way, for example "is a character device, not a regular file".
const char* output_path_problem(const char* path);

// "a directory", "a FIFO", ... for the file type bits of a stat's st_mode.
const char* file_kind(unsigned mode);

}  // namespace files
