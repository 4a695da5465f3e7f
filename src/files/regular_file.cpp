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
int last_errno;  // of the last failed open, for describe_open_failure
}  // namespace

// O_NONBLOCK makes opening a FIFO return at once; on a regular file it changes
// nothing, so the descriptor is handed on as it is.
int open_regular_file(const char* path) {
    const int fd = file_calls.open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        last_errno = errno;
        return errno == ENOENT || errno == ENOTDIR ? OPEN_MISSING : OPEN_UNREADABLE;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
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
        return "is not a regular file";
    default:
        std::snprintf(text, sizeof text, "cannot be read (%s)", std::strerror(last_errno));
        return text;
    }
}

}  // namespace files
