/*
 * The static path buffer also records that the directory exists: the first call fills it, and
 * later calls and the exit handler read it.
 */
#include "fuzz_directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

char directory[256];

void remove_directory() {
    // Leaves first, so that the directory being removed is not the working directory.
    if (chdir("/") != 0) return;
    if (DIR* dir = opendir(directory)) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            const std::string path = std::string(directory) + "/" + name;
            // unlink fails on a subdirectory such as ERROR.LOG, so rmdir takes it.
            if (unlink(path.c_str()) != 0) rmdir(path.c_str());
        }
        closedir(dir);
    }
    rmdir(directory);
}

}  // namespace

const char* fuzz_directory() {
    if (directory[0] != '\0') return directory;
    const char* parent = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::snprintf(directory, sizeof directory, "%s/qxfuzz-XXXXXX", parent);
    if (mkdtemp(directory) == nullptr || chdir(directory) != 0 || mkdir("ERROR.LOG", 0700) != 0) std::abort();
    std::atexit(remove_directory);
    return directory;
}
