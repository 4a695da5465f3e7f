#include "files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "files/data_dir.h"
#include "files/error_log.h"
#include "files/file_calls.h"

namespace files {

namespace {

constexpr int LOCK_PATH_CAPACITY = PATH_CAPACITY + 8;
constexpr int POLL_MILLISECONDS = 1;

void sleep_milliseconds(int milliseconds) {
    const timespec pause = {0, milliseconds * 1000000L};
    nanosleep(&pause, nullptr);
}

}  // namespace

// Polled rather than waited for without a limit: a copy of the game stopped
// in the middle of a rewrite must not freeze this one for good.
bool lock_file(const char* path, FileLock* lock) {
    lock->fd = -1;
    char lock_path[LOCK_PATH_CAPACITY];
    const int n = std::snprintf(lock_path, sizeof lock_path, "%s.lock", path);
    if (n < 0 || n >= static_cast<int>(sizeof lock_path)) {
        error_log("could not lock %s: the path is too long\n", path);
        return false;
    }
    const int fd = file_calls.open(lock_path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_log("could not lock %s: %s\n", path, std::strerror(errno));
        return false;
    }
    for (int waited = 0; flock(fd, LOCK_EX | LOCK_NB) != 0; waited += POLL_MILLISECONDS) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= LOCK_WAIT_MILLISECONDS) {
            error_log("could not lock %s: %s\n", path,
                      errno == EWOULDBLOCK ? "another copy of the game keeps it locked" : std::strerror(errno));
            close(fd);
            return false;
        }
        sleep_milliseconds(POLL_MILLISECONDS);
    }
    lock->fd = fd;
    return true;
}

void unlock_file(FileLock* lock) {
    if (lock->fd < 0) return;
    close(lock->fd);  // closing the only descriptor releases the lock
    lock->fd = -1;
}

}  // namespace files
