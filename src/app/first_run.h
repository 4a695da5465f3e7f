// The first run: the user directory, its archive and its configuration.
#pragma once

namespace app {

// Returns once the user directory, the archive and the configuration exist;
// otherwise logs why and exits with status 1.
void setup_data_directory();

}  // namespace app
