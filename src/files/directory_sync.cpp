// Flushing a directory after a rename in it, so the new name is on storage.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "files/safe_file.h"

namespace files {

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
