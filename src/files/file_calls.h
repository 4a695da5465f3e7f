// The system calls through which every file of the game is written, and every
// user file opened, gathered in one table. The game never changes it; the
// fault-injection tests swap in calls that fail on purpose, one step at a time.
#pragma once
#include <sys/types.h>

namespace files {

struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t length);
    ssize_t (*pwrite)(int fd, const void* data, size_t length, off_t offset);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*link)(const char* from, const char* to);
};

// The operating system's own calls.
extern const FileCalls SYSTEM_FILE_CALLS;

// What the file code calls: SYSTEM_FILE_CALLS unless a test has replaced it.
extern FileCalls file_calls;

}  // namespace files
