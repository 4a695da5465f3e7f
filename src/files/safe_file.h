// Replacing a file whole: the new content goes to a temporary file of this
// writer's own beside it, which is flushed to storage and renamed over the old
// one, and the directory is flushed after it. A crash, a full disk or a second
// copy of the game writing at the same time never leaves a half-written file;
// a failed save removes its temporary file, logs why, and leaves the old file
// as it was.
//
// A file that is a symbolic link is written through to the file it points at
// (the temporary file goes beside that one), so a player who keeps a file
// elsewhere keeps it there. A place taken by anything but a regular file (a
// device, a FIFO, a directory) is never replaced: the save fails.
#pragma once
#include <sys/types.h>

namespace files {

constexpr int TEMP_PATH_CAPACITY = 288;

// STEP_TARGET: the final path is not a place a file can be saved (not a
// regular file, or a chain of symbolic links that does not end).
enum SaveStep { STEP_NONE, STEP_TARGET, STEP_CREATE, STEP_WRITE, STEP_FSYNC, STEP_CLOSE, STEP_RENAME };

struct TempFile {
    int fd;                              // -1 when not open
    char temp_path[TEMP_PATH_CAPACITY];  // "<path>.tmp-<pid>-<n>": no other writer uses it
    const char* final_path;              // the path the caller gave, for messages
    char target_path[TEMP_PATH_CAPACITY];  // where the file really goes: final_path with its links followed
    SaveStep failed_step;                // STEP_NONE while every step has worked
    int error;                           // errno of the step that failed
    unsigned target_mode;                // for STEP_TARGET: the st_mode of what is in the way
};

// Creates a temporary file beside `path` with the given permissions. False
// (logged) when it cannot be created.
bool begin_temp_file(TempFile* file, const char* path, mode_t mode);

// Appends all of `data`, going on after short and interrupted writes; or
// writes it at `offset`. False (logged, the temporary file removed) on error.
bool write_temp(TempFile* file, const void* data, size_t length);
bool write_temp_at(TempFile* file, const void* data, size_t length, off_t offset);

// fsync, close, rename over the final path, fsync the directory. False
// (logged, the temporary file removed, the old file untouched) when a step fails.
bool commit_temp_file(TempFile* file);

// The same, but the file must be new: when a file of the final name exists
// (another copy of the game was first) it is left alone, the temporary file is
// removed and the result is false with `error` EEXIST, without a log line.
bool commit_new_file(TempFile* file);

// Closes and removes the temporary file, when there still is one; the old file
// stays as it was.
void discard_temp_file(TempFile* file);

// The whole round for a small file held in memory.
bool write_file_atomically(const char* path, const void* data, size_t length, mode_t mode);

// "write failed: No space left on device", for messages about `file`.
const char* describe_save_failure(const TempFile* file);

// Removes the temporary files that saves of processes no longer running left
// in `dir` (a save killed part way): names "<file>.tmp-<pid>-<n>" whose pid
// is gone. Call it while holding the lock that rewrites take. The count.
int remove_stale_temp_files(const char* dir);

// Flushes the directory that holds `path`, so a rename in it is on storage
// (directory_sync.cpp; in a browser tab it writes the user directory back to
// the browser's storage: directory_sync_web.cpp).
void sync_parent_directory(const char* path);

}  // namespace files
