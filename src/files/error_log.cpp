#include "files/error_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

#include "files/data_dir.h"

namespace files {

namespace {
constexpr const char* ERROR_LOG_NAME = "ERROR.LOG";
constexpr int MESSAGE_CAPACITY = 128;  // 127 characters and the terminator
int log_fd = -1;  // stays open from the first message to the end of the run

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

// Never through a symbolic link (it would empty the file it points at), and
// only into a regular file: a FIFO of that name must not hold the game up.
int open_log(const char* path) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

void error_log(const char* format, ...) {
    char message[MESSAGE_CAPACITY];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (length < 0) return;
    if (length > MESSAGE_CAPACITY - 1) length = MESSAGE_CAPACITY - 1;

    if (log_fd < 0) {
        char path[PATH_CAPACITY];
        if (!log_path(path)) return;
        log_fd = open_log(path);
        if (log_fd < 0) return;  // lost; the next message tries again
    }
    ssize_t ignored = write(log_fd, message, static_cast<size_t>(length));
    (void)ignored;  // a full disk loses the line, nothing more
}

}  // namespace files
