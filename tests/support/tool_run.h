// Runs qxtool from the build folder as a person would, and keeps what it printed.
#pragma once
#include <string>
#include <vector>

namespace test_support {

struct ToolRun {
    int status;  // exit status, or -1 when it did not exit normally
    std::vector<std::string> lines;  // standard output, line by line
};

// `arguments` as a shell would split them; standard error is dropped.
ToolRun qxtool(const std::string& arguments);

}  // namespace test_support
