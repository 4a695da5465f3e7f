/*
 * Builds a dated name beside the file, adds a number while that name is taken, then renames the
 * file and flushes its directory.
 */
#include "files/damaged_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "files/safe_file.h"

namespace files {

namespace {
constexpr int DATE_CAPACITY = 32;
constexpr int NAME_ATTEMPTS = 100;  // several damaged copies within one second
}  // namespace

bool set_damaged_file_aside(const char* path, char* kept) {
    char date[DATE_CAPACITY];
    const std::time_t now = std::time(nullptr);
    std::tm local;
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &local);
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        const int n = attempt == 0 ? std::snprintf(kept, KEPT_PATH_CAPACITY, "%s.damaged-%s", path, date)
                                   : std::snprintf(kept, KEPT_PATH_CAPACITY, "%s.damaged-%s-%d", path, date, attempt);
        // snprintf returns the uncut length: a 300-character path needs 300 + 9 + 15 = 324, so it
        // is refused.
        if (n < 0 || n >= KEPT_PATH_CAPACITY) {
            errno = ENAMETOOLONG;
            return false;
        }
        struct stat st;
        // lstat counts even a dangling symbolic link as taken.
        if (lstat(kept, &st) == 0) continue;  // an earlier one is never replaced
        if (std::rename(path, kept) != 0) return false;
        sync_parent_directory(path);
        return true;
    }
    // The last lstat succeeded, so errno must be set here for the caller.
    errno = EEXIST;
    return false;
}

}  // namespace files
