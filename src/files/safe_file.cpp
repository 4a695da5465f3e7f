#include "files/safe_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace files {

bool begin_temp_file(TempFile* file, const char* path, mode_t mode) {
    file->fd = -1;
    file->final_path = path;
    const int n = std::snprintf(file->temp_path, sizeof file->temp_path, "%s.tmp", path);
    if (n < 0 || n >= static_cast<int>(sizeof file->temp_path)) {
        file->temp_path[0] = '\0';  // a cut-off name must never be removed later
        return false;
    }
    file->fd = open(file->temp_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    return file->fd >= 0;
}

bool commit_temp_file(TempFile* file) {
    const bool synced = fsync(file->fd) == 0;
    const bool closed = close(file->fd) == 0;
    file->fd = -1;
    if (!synced || !closed || rename(file->temp_path, file->final_path) != 0) {
        unlink(file->temp_path);
        return false;
    }
    sync_parent_directory(file->final_path);
    return true;
}

void discard_temp_file(TempFile* file) {
    if (file->fd >= 0) close(file->fd);
    file->fd = -1;
    if (file->temp_path[0] != '\0') unlink(file->temp_path);
}

bool write_all(int fd, const void* data, size_t length) {
    const char* bytes = static_cast<const char*>(data);
    while (length > 0) {
        const ssize_t n = write(fd, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

bool write_file_atomically(const char* path, const void* data, size_t length, mode_t mode) {
    TempFile file;
    if (!begin_temp_file(&file, path, mode)) return false;
    if (!write_all(file.fd, data, length)) {
        discard_temp_file(&file);
        return false;
    }
    return commit_temp_file(&file);
}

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
