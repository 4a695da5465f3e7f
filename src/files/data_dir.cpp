#include "files/data_dir.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/error_log.h"
#include "files/regular_file.h"
#include "files/safe_file.h"

namespace files {

namespace {

#ifdef QUARRIMOX_HANDHELD
constexpr const char* FIXED_INSTALL_DIRECTORY = "/mnt/sd/duduror";
#endif

constexpr int COPY_BLOCK = 1024;

// snprintf into a path buffer; false when the result was cut.
template <typename... Args>
bool format_path(char* out, const char* format, Args... args) {
    const int n = std::snprintf(out, PATH_CAPACITY, format, args...);
    return n >= 0 && n < PATH_CAPACITY;
}

}  // namespace

const char* install_directory() {
#ifdef QUARRIMOX_HANDHELD
    const char* fallback = FIXED_INSTALL_DIRECTORY;
#else
    const char* fallback = std::getenv("HOME");
    if (fallback == nullptr || *fallback == '\0') fallback = ".";
#endif
    const char* chosen = std::getenv("QUARRIMOX_DIR");
    return (chosen != nullptr && *chosen != '\0') ? chosen : fallback;
}

bool user_directory_path(char* out) { return format_path(out, "%s/%s", install_directory(), USER_DIRECTORY_NAME); }

bool user_file_path(const char* name, char* out) {
    return format_path(out, "%s/%s/%s", install_directory(), USER_DIRECTORY_NAME, name);
}

bool candidate_path(const char* name, int n, char* out) {
    if (n < 0) return false;
    if (n == 0) return user_file_path(name, out);

    const char* element = DATA_SEARCH_PATH;
    for (int i = 1; i < n; ++i) {
        element = std::strchr(element, ':');
        if (element == nullptr) return false;
        ++element;
    }
    const char* end = std::strchr(element, ':');
    const int length = end ? static_cast<int>(end - element) : static_cast<int>(std::strlen(element));
    const char* slash = element[length - 1] == '/' ? "" : "/";
    return format_path(out, "%.*s%s%s", length, element, slash, name);
}

// The copy is made under a temporary name and put in place only when
// complete, so an interrupted copy never passes for the file on the next
// start. It never replaces a file: when another copy of the game has put one
// there meanwhile, that one is kept.
int copy_file(const char* source, const char* destination) {
    const int in = open_regular_file(source);
    if (in < 0) return COPY_NO_SOURCE;
    TempFile out;
    if (!begin_temp_file(&out, destination, 0600)) {
        close(in);
        return COPY_NO_DESTINATION;
    }
    char block[COPY_BLOCK];
    for (;;) {
        const ssize_t got = read(in, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got == 0) break;
        if (got < 0) {
            error_log("could not read %s: %s\n", source, std::strerror(errno));
            discard_temp_file(&out);
            break;
        }
        if (!write_temp(&out, block, static_cast<size_t>(got))) break;
    }
    close(in);
    if (out.fd < 0) return COPY_IO_FAILED;
    if (commit_new_file(&out) || out.error == EEXIST) return COPY_DONE;
    return COPY_IO_FAILED;
}

}  // namespace files
