// The program's outermost control flow: start-up in order, the frame loop, shutdown.
#pragma once

#include "app/command_line.h"

namespace app {

constexpr int PROGRAM_STARTED = -1;  // start_program's result when the frame loop may begin
constexpr int EXIT_ARTWORK = 1;      // an artwork picture could not be loaded
constexpr int EXIT_TIMER = 1;        // the media layer refused the frame timer
constexpr int EXIT_USAGE = 2;        // the command line asks for something we do not know
constexpr int EXIT_IMPORT = 1;       // --import took nothing in

// Runs the whole program with its command line; returns the exit status.
int run_program(int argc, char** argv);

// Everything before the frame loop: the data directory, the media layer and
// sound, the configuration, the tables, the artwork and the first mode.
// PROGRAM_STARTED, or the status at which the program must end at once (an
// artwork failure, after its message on standard output). The steps that
// cannot go on without the data directory or the display exit by themselves.
int start_program(const CommandLine& line);

// Starts the frame timer and runs frames until a quit request. False, with
// the reason on standard error, when the timer cannot start.
bool run_frame_loop();

// The timer, the audio output, the joystick, the mixer device and the media
// layer, in that order.
void shut_down_program();

}  // namespace app
