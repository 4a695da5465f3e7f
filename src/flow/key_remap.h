// Asking the player for the six movement and digging keys.
#pragma once

namespace flow {

constexpr int REMAP_ROWS = 6;

// Clears the screen, asks for the six bindings in turn (up, down, left,
// right, dig left, dig right) and writes the configuration file. False when
// the file could not be written (logged); the keys then last for this run.
bool remap_keys();

// Asks for one binding on its row; Escape keeps it. Shows the code held
// afterwards in hexadecimal.
void ask_key(const char* prompt, int* binding, int row);

}  // namespace flow
