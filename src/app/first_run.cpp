#include "app/first_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "archive/level_archive.h"
#include "files/config.h"
#include "files/data_dir.h"
#include "files/error_log.h"

namespace app {

namespace {

using namespace files;

char archive_file[PATH_CAPACITY];
char new_archive_file[PATH_CAPACITY];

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
    archive::set_archive_paths(archive_file, new_archive_file);
    if (can_open_for_reading(archive_file)) return;

    error_log("No %s, setting one up...\n", archive_file);
    error_log("Trying to copy %s...", archive_file);
    char source[PATH_CAPACITY];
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
    set_default_config();
    if (!fits || !write_config(path)) {
        error_log("Couldn't create %s\n", path);
        end_program();
    }
}

}  // namespace

void setup_data_directory() {
    ensure_user_directory();
    ensure_archive();
    ensure_config();
}

}  // namespace app
