/*
 * Runs the tool through a shell pipe and judges a trace by its last line.
 */
#include "support/tool_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace test_support {

ToolRun qxtool(const std::string& arguments) {
    const std::string command = std::string(QUARRIMOX_BINARY_DIR) + "/qxtool " + arguments + " 2>/dev/null";
    // Stays at -1 with no lines if the pipe cannot be opened.
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::string line;
    int c;
    // Reads to the end before pclose waits for the child, which could otherwise block on a full
    // pipe. A line is kept once its line feed arrives; empty lines count too.
    while ((c = std::fgetc(pipe)) != EOF) {
        if (c == '\n') {
            run.lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    const int status = pclose(pipe);
    // A binary the shell cannot find shows up as 127, the shell's own exit status.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

testing::AssertionResult traced_to_a_pass(const std::string& level_file, const std::string& movie_file) {
    const ToolRun traced = qxtool("trace --level-file " + level_file + " --movie " + movie_file);
    if (traced.status != 0 || traced.lines.empty()) {
        return testing::AssertionFailure() << "trace exited " << traced.status << " with " << traced.lines.size()
                                           << " lines";
    }
    // n tick_cycle score objects_left bonus level_passed hero_died ...
    std::istringstream last(traced.lines.back());
    long n, cycle, score, objects, bonus, passed, died;
    // Reads the first seven columns in the order they are printed; whatever follows them is
    // ignored.
    last >> n >> cycle >> score >> objects >> bonus >> passed >> died;
    if (objects == 0 && passed == 1 && died == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the last traced tick is " << traced.lines.back();
}

}  // namespace test_support
