// Opening the files the game reads: only regular files, and without ever
// blocking (a FIFO in the user directory would otherwise hang start-up).
#pragma once

namespace files {

enum OpenFailure {
    OPEN_MISSING = -1,      // nothing by that name
    OPEN_UNREADABLE = -2,   // there, but it cannot be opened (errno tells why)
    OPEN_NOT_REGULAR = -3,  // a directory, FIFO, device or socket
};

// A descriptor open for reading, or one of the failures.
int open_regular_file(const char* path);

// A few words for a failure of open_regular_file, for messages:
// "does not exist", "cannot be read (Permission denied)", "is not a regular file".
// The text lives in a buffer that the next call overwrites.
const char* describe_open_failure(int failure);

}  // namespace files
