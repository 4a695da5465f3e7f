// The program's outermost control flow: start-up in order, the frame loop, shutdown.
#pragma once

namespace app {

// Runs the whole program with its command line; returns the exit status.
int run_program(int argc, char** argv);

}  // namespace app
