// An advisory lock that serializes the rewrites of one file between copies of
// the game: an flock on "<file>.lock" beside it. The lock file stays in place;
// removing it would let a waiting process lock a name nobody else uses.
#pragma once

namespace files {

constexpr int LOCK_WAIT_MILLISECONDS = 10000;  // a rewrite takes milliseconds

struct FileLock {
    int fd;  // -1 when not held
};

// Waits until no other process holds the lock of `path`, then takes it. False
// (logged) when the lock file cannot be opened, or the lock stays taken for
// LOCK_WAIT_MILLISECONDS.
bool lock_file(const char* path, FileLock* lock);

void unlock_file(FileLock* lock);

}  // namespace files
