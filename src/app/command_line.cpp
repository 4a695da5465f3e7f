#include "app/command_line.h"

#include <cstdio>
#include <cstring>

namespace app {


int parse_start_level(const char* text) {
    int value = 0;
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9') return 0;
        value = value * 10 + (*text - '0');
        if (value > LAST_START_LEVEL) return 0;  // before it can grow any further
    }
    return value;
}

CommandLine parse_command_line(int argc, char** argv) {
    CommandLine line = {1, false, false, nullptr, nullptr};
    bool have_level = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--fullscreen") == 0) {
            line.fullscreen = true;
        } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            line.help = true;
        } else if (std::strncmp(arg, "--", 2) == 0) {
            if (line.unknown_option == nullptr) line.unknown_option = arg;
        } else if (!have_level) {
            line.start_level = parse_start_level(arg);
            if (line.start_level == 0) {
                line.start_level = 1;
                line.bad_level = arg;
            }
            have_level = true;
        }
    }
    return line;
}

void print_usage(const char* program) {
    std::printf("usage: %s [LEVEL] [--fullscreen] [--help]\n"
                "  LEVEL         the level at which F4 starts a game, 1 to 256 (default 1)\n"
                "  --fullscreen  start full screen (Alt+Return toggles)\n"
                "  --help        this text\n",
                program);
}

}  // namespace app
