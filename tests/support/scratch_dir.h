// A fresh directory for one test, removed afterwards. Tests that need the
// working directory or the install directory to be theirs use it.
#pragma once
#include <string>

namespace test_support {

class ScratchDir {
public:
    ScratchDir();
    explicit ScratchDir(const std::string& parent);  // inside another directory
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Makes the scratch directory the install directory and the working directory
// for the lifetime of the object; both are put back afterwards.
class ScratchInstall {
public:
    ScratchInstall();
    explicit ScratchInstall(const std::string& parent);
    ~ScratchInstall();
    ScratchInstall(const ScratchInstall&) = delete;
    ScratchInstall& operator=(const ScratchInstall&) = delete;

    const ScratchDir& dir() const { return dir_; }
    std::string user_file(const std::string& name) const { return dir_.path() + "/.quarrimox/" + name; }

private:
    ScratchDir dir_;
    std::string old_cwd_;
};

// A directory in memory (/dev/shm) when there is one, else the temporary
// directory: for tests that flush files to storage hundreds of times.
std::string memory_directory();

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& content);
bool file_exists(const std::string& path);

}  // namespace test_support
