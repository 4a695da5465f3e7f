#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/file_calls.h"

namespace files {

namespace {
constexpr int DESCRIPTION_CAPACITY = 96;
// Why the last open failed, for describe_open_failure.
struct LastOpenFailure {
    int error;           // errno of a file that could not be opened or read
    unsigned kind_mode;  // st_mode of a file refused as not regular
};

LastOpenFailure last_failure;
}  // namespace

const char* file_kind(unsigned mode) {
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return "a directory";
    case S_IFIFO:
        return "a FIFO";
    case S_IFCHR:
        return "a character device";
    case S_IFBLK:
        return "a block device";
    case S_IFSOCK:
        return "a socket";
    case S_IFLNK:
        return "a symbolic link";
    default:
        return "a regular file";
    }
}

// O_NONBLOCK makes opening a FIFO return at once; on a regular file it changes
// nothing, so the descriptor is handed on as it is.
int open_regular_file(const char* path) {
    const int fd = file_calls.open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        last_failure.error = errno;
        return errno == ENOENT || errno == ENOTDIR ? OPEN_MISSING : OPEN_UNREADABLE;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        last_failure.kind_mode = st.st_mode;
        close(fd);
        return OPEN_NOT_REGULAR;
    }
    return fd;
}

const char* describe_open_failure(int failure) {
    static char text[DESCRIPTION_CAPACITY];
    switch (failure) {
    case OPEN_MISSING:
        return "does not exist";
    case OPEN_NOT_REGULAR:
        std::snprintf(text, sizeof text, "is %s, not a regular file", file_kind(last_failure.kind_mode));
        return text;
    case OPEN_TOO_LARGE:
        return "is too large";
    default:
        std::snprintf(text, sizeof text, "cannot be read (%s)", std::strerror(last_failure.error));
        return text;
    }
}

int read_whole_regular_file(const char* path, void* buffer, size_t capacity) {
    const int fd = open_regular_file(path);
    if (fd < 0) return fd;
    char* bytes = static_cast<char*>(buffer);
    size_t got = 0;
    int result = 0;
    for (;;) {
        char probe;
        const bool full = got == capacity;
        const ssize_t n = full ? read(fd, &probe, 1) : read(fd, bytes + got, capacity - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            last_failure.error = errno;
            result = OPEN_UNREADABLE;
            break;
        }
        if (n == 0) {
            result = static_cast<int>(got);
            break;
        }
        if (full) {
            result = OPEN_TOO_LARGE;
            break;
        }
        got += static_cast<size_t>(n);
    }
    close(fd);
    return result;
}

const char* output_path_problem(const char* path) {
    static char text[DESCRIPTION_CAPACITY];
    struct stat st;
    if (stat(path, &st) != 0) {
        // Nothing there (or a link to nothing) is a new file; anything else
        // the save itself will name.
        return nullptr;
    }
    if (S_ISREG(st.st_mode)) return nullptr;
    std::snprintf(text, sizeof text, "is %s, not a regular file", file_kind(st.st_mode));
    return text;
}

}  // namespace files
