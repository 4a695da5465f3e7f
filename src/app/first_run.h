// The first run: the user directory, its archive and its configuration.
#pragma once

namespace app {

// Returns once the user directory, the archive and the configuration exist;
// otherwise logs why and exits with status 1. A user file that exists but
// cannot be read (or is not a regular file) is never replaced: the program
// stops with a message naming it.
void setup_data_directory();

}  // namespace app
