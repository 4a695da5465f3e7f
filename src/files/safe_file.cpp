#include "files/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/error_log.h"
#include "files/file_calls.h"

namespace files {

namespace {

constexpr int NAME_ATTEMPTS = 100;  // stale names of earlier runs are skipped
constexpr int DESCRIPTION_CAPACITY = 96;

constexpr const char* STEP_NAMES[] = {"nothing", "create", "write", "fsync", "close", "rename"};

unsigned temp_counter;  // makes the names of one process's temporary files differ

// Records and logs the failed step, and removes the temporary file.
bool fail(TempFile* file, SaveStep step, int error) {
    file->failed_step = step;
    file->error = error;
    discard_temp_file(file);
    error_log("could not save %s: %s\n", file->final_path, describe_save_failure(file));
    return false;
}

bool write_whole(int fd, const char* bytes, size_t length, off_t offset, bool at_offset) {
    while (length > 0) {
        const ssize_t n =
            at_offset ? file_calls.pwrite(fd, bytes, length, offset) : file_calls.write(fd, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;  // a write that takes nothing never will
            return false;
        }
        bytes += n;
        length -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

// Closing first, so that the fsync and close steps are over whatever happens next.
bool finish_writing(TempFile* file) {
    if (file->fd < 0) return false;  // an earlier step failed and said so
    if (file_calls.fsync(file->fd) != 0) return fail(file, STEP_FSYNC, errno);
    const int fd = file->fd;
    file->fd = -1;
    if (file_calls.close(fd) != 0) return fail(file, STEP_CLOSE, errno);
    return true;
}

bool exists(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0;
}

}  // namespace

bool begin_temp_file(TempFile* file, const char* path, mode_t mode) {
    file->fd = -1;
    file->temp_path[0] = '\0';  // nothing to remove yet
    file->final_path = path;
    file->failed_step = STEP_NONE;
    file->error = 0;
    char name[TEMP_PATH_CAPACITY];
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        const int pid = static_cast<int>(getpid());
        const int n = std::snprintf(name, sizeof name, "%s.tmp-%d-%u", path, pid, temp_counter++);
        if (n < 0 || n >= static_cast<int>(sizeof name)) return fail(file, STEP_CREATE, ENAMETOOLONG);
        const int fd = file_calls.open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            file->fd = fd;
            std::memcpy(file->temp_path, name, sizeof name);
            return true;
        }
        if (errno != EEXIST) return fail(file, STEP_CREATE, errno);
    }
    return fail(file, STEP_CREATE, EEXIST);
}

bool write_temp(TempFile* file, const void* data, size_t length) {
    if (file->fd < 0) return false;
    if (!write_whole(file->fd, static_cast<const char*>(data), length, 0, false)) return fail(file, STEP_WRITE, errno);
    return true;
}

bool write_temp_at(TempFile* file, const void* data, size_t length, off_t offset) {
    if (file->fd < 0) return false;
    if (!write_whole(file->fd, static_cast<const char*>(data), length, offset, true)) {
        return fail(file, STEP_WRITE, errno);
    }
    return true;
}

bool commit_temp_file(TempFile* file) {
    if (!finish_writing(file)) return false;
    if (file_calls.rename(file->temp_path, file->final_path) != 0) return fail(file, STEP_RENAME, errno);
    file->temp_path[0] = '\0';  // it is the final file now
    sync_parent_directory(file->final_path);
    return true;
}

// A hard link never replaces a file, so of two writers only one can win. On
// file systems without hard links the check and the rename are separate steps.
bool commit_new_file(TempFile* file) {
    if (!finish_writing(file)) return false;
    bool placed = file_calls.link(file->temp_path, file->final_path) == 0;
    int error = errno;
    if (!placed && error != EEXIST && !exists(file->final_path)) {
        placed = file_calls.rename(file->temp_path, file->final_path) == 0;
        error = errno;
        if (placed) file->temp_path[0] = '\0';
    } else if (!placed) {
        error = EEXIST;
    }
    if (!placed && error == EEXIST) {
        file->failed_step = STEP_RENAME;
        file->error = EEXIST;
        discard_temp_file(file);
        return false;
    }
    if (!placed) return fail(file, STEP_RENAME, error);
    discard_temp_file(file);  // the second name of the linked file
    sync_parent_directory(file->final_path);
    return true;
}

void discard_temp_file(TempFile* file) {
    if (file->fd >= 0) close(file->fd);
    file->fd = -1;
    if (file->temp_path[0] != '\0') unlink(file->temp_path);
    file->temp_path[0] = '\0';
}

bool write_file_atomically(const char* path, const void* data, size_t length, mode_t mode) {
    TempFile file;
    return begin_temp_file(&file, path, mode) && write_temp(&file, data, length) && commit_temp_file(&file);
}

const char* describe_save_failure(const TempFile* file) {
    static char text[DESCRIPTION_CAPACITY];
    std::snprintf(text, sizeof text, "%s failed: %s", STEP_NAMES[file->failed_step], std::strerror(file->error));
    return text;
}

// Best effort: the new file is in place already; a directory that cannot be
// flushed only makes the rename less certain to survive a power cut.
void sync_parent_directory(const char* path) {
    char dir[TEMP_PATH_CAPACITY];
    std::snprintf(dir, sizeof dir, "%s", path);
    char* slash = std::strrchr(dir, '/');
    if (slash == nullptr) {
        std::snprintf(dir, sizeof dir, ".");
    } else if (slash == dir) {
        slash[1] = '\0';
    } else {
        *slash = '\0';
    }
    const int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace files
