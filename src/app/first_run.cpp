#include "app/first_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/failure_report.h"
#include "archive/level_archive.h"
#include "files/config.h"
#include "files/data_dir.h"
#include "files/error_log.h"
#include "files/regular_file.h"

namespace app {

namespace {

using namespace files;

char archive_file[PATH_CAPACITY];

constexpr int FOLDER_LIST_CAPACITY = 1024;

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
    report_failure("%s %s; it is left as it is: make it readable, or move it away to start afresh", path, why);
    error_log("%s %s; exiting\n", path, why);
    end_program();
}

// The user directory is created before the first message, so that on the
// desktop, where the log lives inside it, the first run's messages are kept.
void ensure_user_directory() {
    char dir[PATH_CAPACITY];
    struct stat st;
    if (!user_directory_path(dir)) {
        error_log("Failed to create directory %s, exiting\n", dir);
        report_failure("the user directory under %s makes too long a path; set QUARRIMOX_DIR to a shorter folder",
                       install_directory());
        end_program();
    }
    if (install_directory_guessed()) {
        report_failure("HOME is not set: the user directory is %s (set HOME or QUARRIMOX_DIR to choose)", dir);
    }
    if (stat(dir, &st) == 0) return;
    const bool created = mkdir(dir, 0700) == 0;
    const int error = errno;
    error_log("No directory %s/!!! Setting one up...\n", dir);
    if (!created) {
        error_log("Failed to create directory %s, exiting\n", dir);
        report_failure("cannot create the user directory %s (%s); make its parent writable or set QUARRIMOX_DIR "
                       "to a writable folder",
                       dir, std::strerror(error));
        end_program();
    }
}

// Why no candidate could be copied: a source that opened but could not be
// written out is the user directory's fault, none at all is the data's.
[[noreturn]] void report_archive_missing(int worst_result, int error) {
    if (worst_result == COPY_NO_DESTINATION || worst_result == COPY_IO_FAILED) {
        report_failure("cannot copy the level archive to %s (%s); check that the user directory is writable and the "
                       "disk is not full",
                       archive_file, std::strerror(error));
    } else {
        char folders[FOLDER_LIST_CAPACITY];
        describe_data_folders(folders, sizeof folders);
        report_failure("found no level archive %s in %s; build the game's data (cmake --build) or reinstall the game",
                       ARCHIVE_FILE_NAME, folders);
    }
    end_program();
}

void ensure_archive() {
    if (!user_file_path(ARCHIVE_FILE_NAME, archive_file)) {
        error_log("failed to copy\n");
        report_failure("the level archive's path under %s is too long; set QUARRIMOX_DIR to a shorter folder",
                       install_directory());
        end_program();
    }
    archive::set_archive_path(archive_file);
    if (user_file_exists(archive_file)) return;

    error_log("No %s, setting one up...\n", archive_file);
    error_log("Trying to copy %s...", archive_file);
    char source[PATH_CAPACITY];
    int worst_result = COPY_NO_SOURCE;
    int error = 0;
    // Candidate 0 is the user directory's own archive, just found missing.
    for (int n = 1; candidate_path(ARCHIVE_FILE_NAME, n, source); ++n) {
        const int result = copy_file(source, archive_file);
        if (result == COPY_DONE) {
            error_log("...copied.\n");
            return;
        }
        if (result != COPY_NO_SOURCE) {
            worst_result = result;
            error = errno;
        }
    }
    error_log("failed to copy\n");
    report_archive_missing(worst_result, error);
}

void ensure_config() {
    char path[PATH_CAPACITY];
    const bool fits = user_file_path(CONFIG_FILE_NAME, path);
    if (fits && user_file_exists(path)) return;
    error_log("No %s, setting one up...\n", path);
    set_default_config();
    if (!fits || !create_config(path)) {
        const int error = errno;
        error_log("Couldn't create %s\n", path);
        report_failure("cannot write the configuration file %s (%s); check that the user directory is writable and "
                       "the disk is not full",
                       path, std::strerror(error));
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
