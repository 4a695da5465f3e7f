#include "support/tool_run.h"

#include <sys/wait.h>

#include <cstdio>

namespace test_support {

ToolRun qxtool(const std::string& arguments) {
    const std::string command = std::string(QUARRIMOX_BINARY_DIR) + "/qxtool " + arguments + " 2>/dev/null";
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::string line;
    int c;
    while ((c = std::fgetc(pipe)) != EOF) {
        if (c == '\n') {
            run.lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace test_support
