// The command line: an optional start level, the desktop's window options,
// and --import.
#pragma once

namespace app {

constexpr int SCALE_NOT_GIVEN = -1;
constexpr int LAST_START_LEVEL = 256;  // the archive holds levels 1 to 256

struct CommandLine {
    int start_level;  // 1 without a level argument
    bool fullscreen;  // --fullscreen
    int scale;        // --scale N (0 fits the desktop); SCALE_NOT_GIVEN without it
    bool help;        // --help
    const char* unknown_option;  // the first option we do not know, or null
    const char* bad_value;       // the first option whose value is no good, or null
    const char* bad_level;       // a level argument that is not 1 ... 256, or null
    const char* import_file;     // --import FILE: take the file in and end; null without it
};

// Decimal digits only, 1 to LAST_START_LEVEL; 0 for anything else.
int parse_start_level(const char* text);

CommandLine parse_command_line(int argc, char** argv);

// The --help text.
void print_usage(const char* program);

}  // namespace app
