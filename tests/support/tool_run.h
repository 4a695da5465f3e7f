// Runs qxtool from the build folder as a person would, and keeps what it printed.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_support {

struct ToolRun {
    int status;  // exit status, or -1 when it did not exit normally
    std::vector<std::string> lines;  // standard output, line by line
};

// `arguments` as a shell would split them; standard error is dropped.
ToolRun qxtool(const std::string& arguments);

// Whether `qxtool trace` replays the movie on the level text to a pass: its
// last line has every object taken, the level passed and the digger alive.
testing::AssertionResult traced_to_a_pass(const std::string& level_file, const std::string& movie_file);

}  // namespace test_support
