// The table of the program's modes: which steps of flow/ and the editors
// make up each screen, and how the frame loop treats it.
#pragma once

#include "frame/mode.h"

namespace app {

extern const frame::Mode MODE_TABLE[frame::MODE_COUNT];

// Hands the table to the frame layer (start-up, and tests that drive modes).
void install_modes();

}  // namespace app
