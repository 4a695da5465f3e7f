#include "files/error_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "files/data_dir.h"

namespace files {

namespace {
constexpr const char* ERROR_LOG_NAME = "ERROR.LOG";
constexpr const char* OLD_LOG_SUFFIX = ".1";
constexpr int MESSAGE_CAPACITY = 256;  // 255 characters and the terminator
// The error log of this run.
struct ErrorLog {
    int fd = -1;                // stays open from the first message to the end of the run
    bool refusal_told = false;  // the log that cannot be used is named once per run
    bool copy_to_stderr = false;
};

ErrorLog the_log;

// The desktop keeps the log with the player's other files, so that a game
// started from a menu leaves nothing in the home folder; the handheld keeps
// it in the working directory.
bool log_path(char* out) {
#ifdef QUARRIMOX_HANDHELD
    return std::snprintf(out, PATH_CAPACITY, "%s", ERROR_LOG_NAME) < PATH_CAPACITY;
#else
    return user_file_path(ERROR_LOG_NAME, out);
#endif
}

// Said on standard error, since the log itself is what cannot be used.
void tell_refusal(const char* path, const char* why) {
    if (the_log.refusal_told) return;
    the_log.refusal_told = true;
    std::fprintf(stderr, "quarrimox: not writing the error log %s: %s; its messages are lost\n", path, why);
}

// Never through a symbolic link, and only into a regular file of one name: a
// FIFO of that name must not hold the game up, and a file hard-linked
// elsewhere must not fill up with our lines. Appending only: never emptied.
int open_log(const char* path) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ELOOP) tell_refusal(path, "it is a symbolic link");
    if (fd < 0) return -1;
    struct stat st;
    const char* refused = nullptr;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        refused = "it is not a regular file";
    } else if (st.st_nlink > 1) {
        refused = "it has more than one name (a hard link); remove the other names";
    }
    if (refused != nullptr) {
        tell_refusal(path, refused);
        close(fd);
        return -1;
    }
    return fd;
}

// Starts a new log when the open one is no longer the log's name (another
// copy of the game has just moved it aside), or when this message would take
// it past the limit.
void keep_log_current(const char* path, size_t coming) {
    struct stat open_file;
    struct stat named;
    const bool same = fstat(the_log.fd, &open_file) == 0 && lstat(path, &named) == 0 &&
                      open_file.st_ino == named.st_ino && open_file.st_dev == named.st_dev;
    if (same && open_file.st_size + static_cast<off_t>(coming) <= ERROR_LOG_LIMIT) return;
    if (same) {
        char old_path[PATH_CAPACITY + sizeof OLD_LOG_SUFFIX];
        std::snprintf(old_path, sizeof old_path, "%s%s", path, OLD_LOG_SUFFIX);
        rename(path, old_path);  // when it fails the log just grows on
    }
    close(the_log.fd);
    the_log.fd = open_log(path);
}

}  // namespace

// errno is kept: callers log a failure and then report its errno.
void error_log(const char* format, ...) {
    const int caller_errno = errno;
    char message[MESSAGE_CAPACITY];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (length < 0) return;
    if (length > MESSAGE_CAPACITY - 1) length = MESSAGE_CAPACITY - 1;

    if (the_log.copy_to_stderr) {
        ssize_t ignored = write(STDERR_FILENO, message, static_cast<size_t>(length));
        (void)ignored;
    }
    char path[PATH_CAPACITY];
    if (!log_path(path)) {
        errno = caller_errno;
        return;
    }
    if (the_log.fd < 0) the_log.fd = open_log(path);
    if (the_log.fd >= 0) keep_log_current(path, static_cast<size_t>(length));
    if (the_log.fd >= 0) {
        // One write per message: lines of two copies of the game never interleave.
        ssize_t ignored = write(the_log.fd, message, static_cast<size_t>(length));
        (void)ignored;  // a full disk loses the line, nothing more
    }
    // Otherwise lost, and said so once; the next message tries again.
    errno = caller_errno;
}

void copy_error_log_to_stderr(bool on) { the_log.copy_to_stderr = on; }

void close_error_log() {
    if (the_log.fd >= 0) close(the_log.fd);
    the_log.fd = -1;
    the_log.refusal_told = false;
}

}  // namespace files
