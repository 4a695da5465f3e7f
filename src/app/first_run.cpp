#include "app/first_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "archive/level_archive.h"
#include "files/config.h"
#include "files/data_dir.h"
#include "files/error_log.h"
#include "files/regular_file.h"

namespace app {

namespace {

using namespace files;

char archive_file[PATH_CAPACITY];

[[noreturn]] void end_program() {
    std::fflush(nullptr);
    std::exit(1);
}

// Whether a user file is there to be read. One that is there but cannot be
// read (or is not a regular file) stops the program with a message naming
// it: replacing it with a fresh copy would lose what it holds.
bool user_file_exists(const char* path) {
    const int fd = open_regular_file(path);
    if (fd >= 0) {
        close(fd);
        return true;
    }
    if (fd == OPEN_MISSING) return false;
    const char* why = describe_open_failure(fd);
    std::fprintf(stderr, "quarrimox: %s %s.\nIt is left as it is: make it readable, or move it away to start afresh.\n",
                 path, why);
    error_log("%s %s; exiting\n", path, why);
    end_program();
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
    if (mkdir(dir, 0700) != 0) {
        error_log("Failed to create directory %s, exiting\n", dir);
        end_program();
    }
}

void ensure_archive() {
    if (!user_file_path(ARCHIVE_FILE_NAME, archive_file)) {
        error_log("failed to copy\n");
        end_program();
    }
    archive::set_archive_path(archive_file);
    if (user_file_exists(archive_file)) return;

    error_log("No %s, setting one up...\n", archive_file);
    error_log("Trying to copy %s...", archive_file);
    char source[PATH_CAPACITY];
    // Candidate 0 is the user directory's own archive, just found missing.
    for (int n = 1; candidate_path(ARCHIVE_FILE_NAME, n, source); ++n) {
        if (copy_file(source, archive_file) == COPY_DONE) {
            error_log("...copied.\n");
            return;
        }
    }
    error_log("failed to copy\n");
    end_program();
}

void ensure_config() {
    char path[PATH_CAPACITY];
    const bool fits = user_file_path(CONFIG_FILE_NAME, path);
    if (fits && user_file_exists(path)) return;
    error_log("No %s, setting one up...\n", path);
    set_default_config();
    if (!fits || !create_config(path)) {
        error_log("Couldn't create %s\n", path);
        end_program();
    }
}

// The player name is read later; a file that cannot be read must stop the
// game here, before a change of name could replace it.
void check_player_name() {
    char path[PATH_CAPACITY];
    if (user_file_path(PLAYER_NAME_FILE_NAME, path)) user_file_exists(path);
}

}  // namespace

void setup_data_directory() {
    ensure_user_directory();
    ensure_archive();
    ensure_config();
    check_player_name();
}

}  // namespace app
