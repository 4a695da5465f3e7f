/*
 * Gives a test a directory tree of its own and plain whole-file helpers. ScratchInstall builds on
 * ScratchDir and changes process-wide state, the environment and the working directory, so two of
 * them must not overlap in time.
 */
#include "support/scratch_dir.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace test_support {

ScratchDir::ScratchDir() : ScratchDir(std::filesystem::temp_directory_path().string()) {}

ScratchDir::ScratchDir(const std::string& parent) {
    std::string pattern = parent + "/qxtest-XXXXXX";
    // mkdtemp rewrites the six X's in place, hence the writable copy; when it fails, path_ stays
    // empty.
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ScratchInstall::ScratchInstall() : ScratchInstall(std::filesystem::temp_directory_path().string()) {}

ScratchInstall::ScratchInstall(const std::string& parent)
    : dir_(parent), old_cwd_(std::filesystem::current_path().string()) {
    setenv("QUARRIMOX_DIR", dir_.path().c_str(), 1);
    std::filesystem::current_path(dir_.path());
}

ScratchInstall::~ScratchInstall() {
    // Leaves the directory before it goes: dir_ is destroyed after this body, and its destructor
    // deletes the tree.
    std::filesystem::current_path(old_cwd_);
    unsetenv("QUARRIMOX_DIR");
}

std::string memory_directory() {
    const char* shm = "/dev/shm";
    return access(shm, W_OK | X_OK) == 0 ? shm : std::filesystem::temp_directory_path().string();
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace test_support
