#include "app/window_choice.h"

#include "app/program_state.h"
#include "files/config.h"
#include "files/data_dir.h"
#include "platform/display_layout.h"

namespace app {

namespace {

// The configuration file the choice was read with, written back to; empty
// until the program has chosen.

// A configuration that cannot be written leaves the choice for this run only.
void write_settings() {
    if (program.config_path[0] != '\0') files::write_config(program.config_path);
}

}  // namespace

WindowChoice choose_window(const CommandLine& line, int largest_scale) {
    files::Settings& settings = files::settings;
    const bool from_command_line = line.scale != SCALE_NOT_GIVEN;
    const int fullscreen = line.fullscreen ? 1 : settings.fullscreen;
    int scale = from_command_line ? line.scale : settings.scale;
    if (scale < 0 || scale > platform::MAX_WINDOW_SCALE) scale = 0;  // a hand-edited value out of range
    if (scale > largest_scale) {
        // The window's top would open off the desktop: this run fits it
        // instead, and the configuration keeps what it had.
        return WindowChoice{fullscreen != 0, 0, scale, from_command_line};
    }
    if (!files::user_file_path(files::CONFIG_FILE_NAME, program.config_path)) program.config_path[0] = '\0';
    if (fullscreen != settings.fullscreen || scale != settings.scale) {
        settings.fullscreen = fullscreen;
        settings.scale = scale;
        write_settings();
    }
    return WindowChoice{fullscreen != 0, scale, 0, false};
}

void remember_fullscreen(bool fullscreen) {
    if (program.config_path[0] == '\0' || files::settings.fullscreen == (fullscreen ? 1 : 0)) return;
    files::settings.fullscreen = fullscreen ? 1 : 0;
    write_settings();
}

}  // namespace app
