/*
 * Builds the paths of the user's files and, through setup_data_directory, makes whatever is
 * missing at start: the user directory, then the level archive, then the configuration. The
 * directory has to come first because the other two are created inside it. Every path is formatted
 * into a buffer of PATH_CAPACITY bytes and refused if it does not fit. A setup step that cannot
 * succeed logs a message and ends the program with status 1, so setup_data_directory returns only
 * when all three steps are through.
 */
#include "app/data_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/config.h"
#include "app/error_log.h"
#include "archive/level_archive.h"

namespace app {

namespace {

#ifdef QUARRIMOX_HANDHELD
constexpr const char* FIXED_INSTALL_DIRECTORY = "/mnt/sd/duduror";
#endif

constexpr int COPY_BLOCK = 1024;

// At file scope, so the pointers handed to set_archive_paths stay valid for the whole run.
char archive_file[PATH_CAPACITY];
char new_archive_file[PATH_CAPACITY];

// snprintf into a path buffer; false when the result was cut.
template <typename... Args>
bool format_path(char* out, const char* format, Args... args) {
    const int n = std::snprintf(out, PATH_CAPACITY, format, args...);
    // snprintf returns the length the full text needs without its closing zero, so a result equal
    // to PATH_CAPACITY is already one byte too long.
    return n >= 0 && n < PATH_CAPACITY;
}

bool can_open_for_reading(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

[[noreturn]] void end_program() {
    std::fflush(nullptr);
    std::exit(1);
}

void ensure_user_directory() {
    char dir[PATH_CAPACITY];
    struct stat st;
    if (!user_directory_path(dir)) {
        error_log("Failed to create directory %s, exiting\n", dir);
        end_program();
    }
    if (stat(dir, &st) == 0) return;
    error_log("No directory %s/!!! Setting one up...\n", dir);
    // mkdir makes only the last part of the path, so the install directory must exist already.
    // Mode 0700 keeps other users out.
    if (mkdir(dir, 0700) != 0) {
        error_log("Failed to create directory %s, exiting\n", dir);
        end_program();
    }
}

void ensure_archive() {
    if (!user_file_path(ARCHIVE_FILE_NAME, archive_file) || !user_file_path(NEW_ARCHIVE_FILE_NAME, new_archive_file)) {
        error_log("failed to copy\n");
        end_program();
    }
    // Set before the early return below, so the archive code gets its paths whether or not a copy
    // is needed.
    archive::set_archive_paths(archive_file, new_archive_file);
    if (can_open_for_reading(archive_file)) return;

    error_log("No %s, setting one up...\n", archive_file);
    error_log("Trying to copy %s...", archive_file);
    char source[PATH_CAPACITY];
    // Candidate 0 is the user's own archive, which has just failed to open; copy_file gives up on
    // it before it touches the destination. The folders of the search path follow, and the first
    // that can be copied wins.
    for (int n = 0; candidate_path(ARCHIVE_FILE_NAME, n, source); ++n) {
        const int result = copy_file(source, archive_file);
        if (result == COPY_DONE) {
            error_log("...copied.\n");
            return;
        }
        // A copy cut short must not pass for an archive on the next start.
        if (result == COPY_IO_FAILED) unlink(archive_file);
    }
    error_log("failed to copy\n");
    end_program();
}

void ensure_config() {
    char path[PATH_CAPACITY];
    const bool fits = user_file_path(CONFIG_FILE_NAME, path);
    if (fits && can_open_for_reading(path)) return;
    error_log("No %s, setting one up...\n", path);
    // The defaults must be in place before write_config, which is given nothing but the path.
    set_default_config();
    if (!fits || !write_config(path)) {
        error_log("Couldn't create %s\n", path);
        end_program();
    }
}

}  // namespace

// QUARRIMOX_DIR wins over the fallback, and a variable that is set but empty counts as not set. On
// the desktop the last resort is the current directory.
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

// Number 0 is the user's file; from 1 on, n picks the nth part of the colon-separated
// DATA_SEARCH_PATH. With "/a:/b/" n = 2 gives "/b/" plus the name, and n = 3 gives false, which
// ends a caller's loop.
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

// The source is opened first, so a missing one leaves an existing destination untouched; after
// that O_TRUNC empties it.
int copy_file(const char* source, const char* destination) {
    const int in = open(source, O_RDONLY | O_CLOEXEC);
    if (in < 0) return COPY_NO_SOURCE;
    const int out = open(destination, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        close(in);
        return COPY_NO_DESTINATION;
    }
    char block[COPY_BLOCK];
    int result = COPY_DONE;
    for (;;) {
        const ssize_t got = read(in, block, sizeof block);
        if (got == 0) break;
        // A short write counts as a failure too. The got < 0 test comes first so that a read error
        // is never cast to a huge size.
        if (got < 0 || write(out, block, static_cast<size_t>(got)) != got) {
            result = COPY_IO_FAILED;
            break;
        }
    }
    close(in);
    close(out);
    return result;
}

void setup_data_directory() {
    ensure_user_directory();
    ensure_archive();
    ensure_config();
}

}  // namespace app
