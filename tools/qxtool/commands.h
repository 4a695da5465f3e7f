// The subcommands of qxtool. Each takes the arguments after its name and
// returns the process exit status.
#pragma once

namespace qxtool {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(int argc, char** argv);
};

int run_trace(int argc, char** argv);
int run_verify(int argc, char** argv);
int run_bench(int argc, char** argv);
int run_solve(int argc, char** argv);
int run_hint(int argc, char** argv);
int run_difficulty(int argc, char** argv);
int run_polish(int argc, char** argv);

}  // namespace qxtool
