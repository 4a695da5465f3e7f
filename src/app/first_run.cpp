#include "app/first_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/failure_report.h"
#include "app/program_state.h"
#include "archive/level_archive.h"
#include "files/config.h"
#include "files/damaged_file.h"
#include "files/data_dir.h"
#include "files/error_log.h"
#include "files/regular_file.h"
#include "files/safe_file.h"

namespace app {

namespace {

using namespace files;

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
    if (stat(dir, &st) == 0 && S_ISDIR(st.st_mode)) return;
    if (stat(dir, &st) == 0) {
        report_failure("the user directory %s is %s, not a folder; move it away (the game then makes the folder) or "
                       "set QUARRIMOX_DIR to another place",
                       dir, file_kind(st.st_mode));
        end_program();
    }
    char target[PATH_CAPACITY];
    const ssize_t length = readlink(dir, target, sizeof target - 1);
    if (length >= 0) {
        target[length] = '\0';
        report_failure("the user directory %s is a symbolic link to %s, which does not exist; create that folder, or "
                       "remove the link (the game then makes the folder)",
                       dir, target);
        end_program();
    }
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
    char target[PATH_CAPACITY];
    const ssize_t length = readlink(archive::archive_path(), target, sizeof target - 1);
    if (length >= 0 && worst_result == COPY_NO_DESTINATION) {
        target[length] = '\0';
        report_failure("%s is a symbolic link to %s, which does not exist and cannot be made (%s); correct the link "
                       "or remove it (the game then copies the level pack in its place)",
                       archive::archive_path(), target, std::strerror(error));
    } else if (worst_result == COPY_NO_DESTINATION || worst_result == COPY_IO_FAILED) {
        report_failure("cannot copy the level archive to %s (%s); check that the user directory is writable and the "
                       "disk is not full",
                       archive::archive_path(), std::strerror(error));
    } else {
        char folders[FOLDER_LIST_CAPACITY];
        describe_data_folders(folders, sizeof folders);
        report_failure("found no level archive %s in %s; build the game's data (cmake --build) or reinstall the game",
                       ARCHIVE_FILE_NAME, folders);
    }
    end_program();
}

// Copies the shipped level pack into the user directory. False when none of
// the data folders has one that can be copied (the worst failure and its errno
// are given back).
bool copy_shipped_archive(int* worst_result, int* error) {
    char source[PATH_CAPACITY];
    *worst_result = COPY_NO_SOURCE;
    *error = 0;
    // Candidate 0 is the user directory's own archive.
    for (int n = 1; candidate_path(ARCHIVE_FILE_NAME, n, source); ++n) {
        const int result = copy_file(source, archive::archive_path());
        if (result == COPY_DONE) return true;
        if (result != COPY_NO_SOURCE) {
            *worst_result = result;
            *error = errno;
        }
    }
    return false;
}

// A user archive that is not a whole level archive (empty, random, cut short)
// is kept aside under a name of its own, for the player to recover their runs
// from, and the shipped pack takes its place.
void set_damaged_archive_aside(int damage) {
    char kept[KEPT_PATH_CAPACITY];
    const char* why = archive::describe_read_result(damage);
    if (!set_damaged_file_aside(archive::archive_path(), kept)) {
        const int error = errno;
        error_log("%s: %s; it could not be kept aside: %s\n", archive::archive_path(), why, std::strerror(error));
        report_failure("%s: %s, and it cannot be renamed aside (%s); move it away by hand to start with the "
                       "shipped levels",
                       archive::archive_path(), why, std::strerror(error));
        end_program();
    }
    error_log("%s: %s; kept as %s, the shipped levels take its place\n", archive::archive_path(), why, kept);
    report_failure("%s: %s; kept as %s, the shipped levels take its place", archive::archive_path(), why, kept);
    const char* name = std::strrchr(kept, '/');
    char* notice = program.start_notice;
    std::snprintf(notice, START_NOTICE_CAPACITY, "DAMAGED LEVELS KEPT AS %.48s", name != nullptr ? name + 1 : kept);
    for (char* c = notice; *c != '\0'; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
}

// Under the archive's lock, so that no other copy of the game is between
// the steps of a rewrite: the temporary files of saves that were cut off
// are removed, a damaged archive is kept aside, a missing one copied.
void ensure_archive() {
    char path[PATH_CAPACITY];
    if (!user_file_path(ARCHIVE_FILE_NAME, path)) {
        error_log("failed to copy\n");
        report_failure("the level archive's path under %s is too long; set QUARRIMOX_DIR to a shorter folder",
                       install_directory());
        end_program();
    }
    archive::set_archive_path(path);
    const char* archive_file = archive::archive_path();
    archive::ArchiveLock lock;
    const bool locked = archive::lock_archive(&lock) == archive::WRITE_DONE;  // when not, the checks go on unlocked
    char dir[PATH_CAPACITY];
    if (locked && user_directory_path(dir)) remove_stale_temp_files(dir);
    if (user_file_exists(archive_file)) {
        const int damage = archive::check_archive(archive_file);
        if (damage >= 0) {
            archive::unlock_archive(&lock);
            return;
        }
        set_damaged_archive_aside(damage);
    } else {
        struct stat st;
        const bool dangling = lstat(archive_file, &st) == 0;
        error_log(dangling ? "%s is a symbolic link to a missing file, setting one up where it points...\n"
                           : "No %s, setting one up...\n",
                  archive_file);
    }
    error_log("Trying to copy %s...", archive_file);
    int worst_result = COPY_NO_SOURCE;
    int error = 0;
    const bool copied = copy_shipped_archive(&worst_result, &error);
    archive::unlock_archive(&lock);
    if (copied) {
        error_log("...copied.\n");
        return;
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

const char* start_notice() { return program.start_notice; }

void setup_data_directory() {
    program.start_notice[0] = '\0';
    ensure_user_directory();
    ensure_archive();
    ensure_config();
    check_player_name();
}

}  // namespace app
