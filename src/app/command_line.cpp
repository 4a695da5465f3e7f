/*
 * Turns the argument list into a CommandLine in one pass and prints the help text. Nothing here
 * reports a mistake or ends the program: the loop goes on past bad input and leaves a pointer to
 * the offending argument in the result, which the caller has to check. These pointers point into
 * argv, not to copies.
 */
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

#include "platform/display_layout.h"

namespace app {

namespace {

constexpr const char* SCALE_OPTION = "--scale";

// A whole number from 0 to the largest window scale, and nothing else.
bool parse_scale(const char* text, int* scale) {
    // A null text comes from "--scale" as the last argument, an empty one from "--scale=".
    if (text == nullptr || *text == '\0') return false;
    int value = 0;
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9') return false;
        value = value * 10 + (*text - '0');
        // Tested after each digit, so a long row of digits is refused before value can overflow.
        // *scale is written only on success.
        if (value > platform::MAX_WINDOW_SCALE) return false;
    }
    *scale = value;
    return true;
}

}  // namespace

// "12" gives 12; "0", "257", "-3" and an empty text all give 0, which is free to mean failure
// because levels start at 1.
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
    CommandLine line = {1, false, SCALE_NOT_GIVEN, false, nullptr, nullptr, nullptr, nullptr};
    bool have_level = false;
    const size_t scale_length = std::strlen(SCALE_OPTION);
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--fullscreen") == 0) {
            line.fullscreen = true;
        } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            line.help = true;
        } else if (std::strncmp(arg, SCALE_OPTION, scale_length) == 0 &&
                   (arg[scale_length] == '\0' || arg[scale_length] == '=')) {
            // "--scale N" or "--scale=N"
            const char* value = nullptr;
            if (arg[scale_length] == '=') {
                value = arg + scale_length + 1;
            } else if (i + 1 < argc) {
                // Stepping i over the value keeps it from being read as the level: "--scale 3 20"
                // gives scale 3 and level 20.
                value = argv[++i];
            }
            // bad_value names the option, not its value, and an earlier complaint is kept. A
            // refused value leaves line.scale as it was.
            if (!parse_scale(value, &line.scale) && line.bad_value == nullptr) line.bad_value = arg;
        } else if (std::strcmp(arg, "--import") == 0) {
            if (i + 1 < argc) {
                line.import_file = argv[++i];
            } else if (line.bad_value == nullptr) {
                line.bad_value = arg;
            }
        } else if (std::strncmp(arg, "--", 2) == 0) {
            if (line.unknown_option == nullptr) line.unknown_option = arg;
        } else if (!have_level) {
            // Only the first plain argument is taken as the level; later ones are ignored. A bad
            // one falls back to level 1.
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
    std::printf("usage: %s [LEVEL] [--scale N] [--fullscreen] [--help]\n"
                "       %s --import FILE\n"
                "  LEVEL          the level at which F4 starts a game, 1 to 256 (default 1)\n"
                "  --scale N      show every pixel as an N x N block (0: as large as the desktop allows)\n"
                "  --fullscreen   start full screen (Alt+Return toggles)\n"
                "  --import FILE  take in a shared level archive (a pack, or one level with its run) and end\n"
                "  --help         this text\n"
                "The scale and full screen are remembered for the next start.\n",
                program, program);
}

}  // namespace app
