// Replacing a file whole: the new content goes to a temporary file beside it,
// which is flushed to storage and renamed over the old one, so a crash or a
// failed write never leaves a half-written file behind.
#pragma once
#include <sys/types.h>

namespace files {

constexpr int TEMP_PATH_CAPACITY = 272;

struct TempFile {
    int fd;                               // -1 when not open
    char temp_path[TEMP_PATH_CAPACITY];   // "<path>.tmp"
    const char* final_path;
};

// Creates "<path>.tmp" (truncated, with the given permissions). False on failure.
bool begin_temp_file(TempFile* file, const char* path, mode_t mode);

// fsync, close, rename over the final path, fsync the directory. False (and the
// temporary file removed, the old file untouched) when any step fails.
bool commit_temp_file(TempFile* file);

// Closes and removes the temporary file; the old file stays as it was.
void discard_temp_file(TempFile* file);

// Writes all of `data` with `write`, retrying short writes. False on error.
bool write_all(int fd, const void* data, size_t length);

// The whole round for a small file held in memory.
bool write_file_atomically(const char* path, const void* data, size_t length, mode_t mode);

// Flushes the directory that holds `path`, so a rename in it is on storage.
void sync_parent_directory(const char* path);

}  // namespace files
