#include "files/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/error_log.h"
#include "files/file_calls.h"
#include "files/regular_file.h"

namespace files {

namespace {

constexpr int NAME_ATTEMPTS = 100;  // stale names of earlier runs are skipped
constexpr int DESCRIPTION_CAPACITY = TEMP_PATH_CAPACITY + 96;
constexpr int LINK_HOPS = 16;  // as many as the system itself follows, near enough
constexpr const char* TEMP_INFIX = ".tmp-";

constexpr const char* STEP_NAMES[] = {"nothing", "check", "create", "write", "fsync", "close", "rename"};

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

// Follows the symbolic links of `path` to the file they end at (which may not
// exist yet). False with errno ELOOP or ENAMETOOLONG when they do not end.
bool follow_links(const char* path, char* out) {
    if (std::snprintf(out, TEMP_PATH_CAPACITY, "%s", path) >= TEMP_PATH_CAPACITY) {
        errno = ENAMETOOLONG;
        return false;
    }
    for (int hop = 0; hop < LINK_HOPS; ++hop) {
        struct stat st;
        if (lstat(out, &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        char link[TEMP_PATH_CAPACITY];
        const ssize_t length = readlink(out, link, sizeof link - 1);
        if (length < 0) return false;
        link[length] = '\0';
        // A relative link is relative to the folder that holds it.
        const char* slash = std::strrchr(out, '/');
        const int folder_length = link[0] == '/' || slash == nullptr ? 0 : static_cast<int>(slash - out) + 1;
        char next[TEMP_PATH_CAPACITY];
        if (std::snprintf(next, sizeof next, "%.*s%s", folder_length, out, link) >= TEMP_PATH_CAPACITY) {
            errno = ENAMETOOLONG;
            return false;
        }
        std::memcpy(out, next, sizeof next);
    }
    errno = ELOOP;
    return false;
}

// A save may go where nothing is or where a regular file is.
bool check_target(TempFile* file) {
    if (!follow_links(file->final_path, file->target_path)) return fail(file, STEP_TARGET, errno);
    struct stat st;
    if (lstat(file->target_path, &st) == 0 && !S_ISREG(st.st_mode)) {
        file->target_mode = static_cast<unsigned>(st.st_mode);
        return fail(file, STEP_TARGET, EEXIST);
    }
    return true;
}

// The pid in "<name>.tmp-<pid>-<n>", or 0 when `name` is not such a name.
pid_t temp_file_owner(const char* name) {
    const char* infix = std::strstr(name, TEMP_INFIX);
    if (infix == nullptr || infix == name) return 0;
    const char* p = infix + std::strlen(TEMP_INFIX);
    long pid = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9' && digits < 10; ++p, ++digits) pid = 10 * pid + (*p - '0');
    if (digits == 0 || *p != '-' || p[1] == '\0') return 0;
    for (++p; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return 0;
    }
    return static_cast<pid_t>(pid);
}

}  // namespace

bool begin_temp_file(TempFile* file, const char* path, mode_t mode) {
    file->fd = -1;
    file->temp_path[0] = '\0';  // nothing to remove yet
    file->final_path = path;
    file->target_path[0] = '\0';
    file->failed_step = STEP_NONE;
    file->error = 0;
    file->target_mode = 0;
    if (!check_target(file)) return false;
    char name[TEMP_PATH_CAPACITY];
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        const int pid = static_cast<int>(getpid());
        // A name of this process that is taken (a save of the same file
        // still under way) makes the next attempt take the next number.
        const int n = std::snprintf(name, sizeof name, "%s%s%d-%d", file->target_path, TEMP_INFIX, pid, attempt);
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
    if (file_calls.rename(file->temp_path, file->target_path) != 0) return fail(file, STEP_RENAME, errno);
    file->temp_path[0] = '\0';  // it is the final file now
    sync_parent_directory(file->target_path);
    return true;
}

// A hard link never replaces a file, so of two writers only one can win. On
// file systems without hard links the check and the rename are separate steps.
bool commit_new_file(TempFile* file) {
    if (!finish_writing(file)) return false;
    bool placed = file_calls.link(file->temp_path, file->target_path) == 0;
    int error = errno;
    if (!placed && error != EEXIST && !exists(file->target_path)) {
        placed = file_calls.rename(file->temp_path, file->target_path) == 0;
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
    sync_parent_directory(file->target_path);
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
    if (file->failed_step == STEP_TARGET && file->target_mode != 0) {
        std::snprintf(text, sizeof text, "%s is %s, not a regular file: it is left as it is", file->target_path,
                      file_kind(file->target_mode));
    } else if (file->failed_step == STEP_TARGET) {
        std::snprintf(text, sizeof text, "its symbolic links lead nowhere (%s)", std::strerror(file->error));
    } else {
        std::snprintf(text, sizeof text, "%s failed: %s", STEP_NAMES[file->failed_step], std::strerror(file->error));
    }
    return text;
}

int remove_stale_temp_files(const char* dir) {
    DIR* listing = opendir(dir);
    if (listing == nullptr) return 0;
    int removed = 0;
    while (const dirent* entry = readdir(listing)) {
        const pid_t owner = temp_file_owner(entry->d_name);
        // A live process, even one of another user, may be saving right now.
        if (owner <= 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH) continue;
        char path[TEMP_PATH_CAPACITY + 2 * TEMP_PATH_CAPACITY];
        if (std::snprintf(path, sizeof path, "%s/%s", dir, entry->d_name) >= static_cast<int>(sizeof path)) continue;
        struct stat st;
        if (lstat(path, &st) != 0 || !S_ISREG(st.st_mode) || unlink(path) != 0) continue;
        error_log("removed %s, left by an interrupted save\n", path);
        ++removed;
    }
    closedir(listing);
    return removed;
}

}  // namespace files
