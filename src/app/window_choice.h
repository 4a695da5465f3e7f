// How the game is shown: the window's scale and full screen, from the command
// line over the configuration, and kept in the configuration for the next
// start whenever the player chooses otherwise.
#pragma once

#include "app/command_line.h"

namespace app {

struct WindowChoice {
    bool fullscreen;
    int scale;  // 0 fits the window to the desktop
    // A scale whose window would not fit the desktop, refused: from the
    // command line it stops the program; from the configuration the window
    // fits the desktop instead. 0 when nothing was refused.
    int refused_scale;
    bool refused_from_command_line;
};

// The command line's choice where it makes one, otherwise the configuration's
// (which must have been read). A scale above largest_scale (the largest whose
// window fits the desktop) is refused and never stored. A choice on the
// command line that differs from the configuration is written back to the
// user directory's configuration file, and from now on so is every switch
// made with remember_fullscreen.
WindowChoice choose_window(const CommandLine& line, int largest_scale);

// After Alt+Return: the configuration file keeps the new mode, once
// choose_window has named it (a frame loop driven without the program's
// start-up writes nothing).
void remember_fullscreen(bool fullscreen);

}  // namespace app
