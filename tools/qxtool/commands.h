// The subcommands of qxtool. Each takes the arguments after its name and
// returns the process exit status.
#pragma once

namespace qxtool {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(int argc, char** argv);
};

}  // namespace qxtool
