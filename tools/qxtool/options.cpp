/*
 * Turns command-line words into checked numbers, and opens, reads or vets the files they name.
 * Trouble with a file is reported here on standard error under the command's name, so a caller
 * just has to stop. parse_int stays silent and leaves the message to its caller.
 */
#include "qxtool/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "files/regular_file.h"

namespace qxtool {

bool parse_int(const char* text, long low, long high, long* out) {
    if (text == nullptr || *text == 0) return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // errno catches overflow, and *end catches trailing text: 12x stops at x and is refused. *out
    // is written after this line, so a refusal keeps the old value.
    if (errno != 0 || *end != 0 || value < low || value > high) return false;
    *out = value;
    return true;
}

int read_small_file(const char* command, const char* what, const char* path, uint8_t* buffer, int capacity) {
    const int got = files::read_whole_regular_file(path, buffer, static_cast<size_t>(capacity));
    if (got == files::OPEN_TOO_LARGE) {
        std::fprintf(stderr, "qxtool %s: the %s %s is larger than %d bytes\n", command, what, path, capacity);
    } else if (got < 0) {
        std::fprintf(stderr, "qxtool %s: the %s %s %s\n", command, what, path, files::describe_open_failure(got));
    }
    // The different failure codes become -1; 0 is an empty file.
    return got < 0 ? -1 : got;
}

FILE* open_input(const char* command, const char* what, const char* path) {
    const int fd = files::open_regular_file(path);
    FILE* file = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    if (fd < 0) {
        std::fprintf(stderr, "qxtool %s: the %s %s %s\n", command, what, path, files::describe_open_failure(fd));
    } else if (file == nullptr) {
        std::fprintf(stderr, "qxtool %s: cannot read the %s %s\n", command, what, path);
        // No stream took over the descriptor, so it is closed here; on success the caller's fclose
        // closes it.
        close(fd);
    }
    return file;
}

bool output_allowed(const char* command, const char* path) {
    const char* problem = files::output_path_problem(path);
    if (problem == nullptr) return true;
    std::fprintf(stderr, "qxtool %s: will not write %s: it %s; name a new file or a regular one\n", command, path,
                 problem);
    return false;
}

}  // namespace qxtool
