// Asking the player for the six movement and digging keys (or game
// controller buttons).
#pragma once

namespace flow {

constexpr int REMAP_ROWS = 6;
constexpr int REMAP_FIRST_ROW_Y = 64;
constexpr int REMAP_ROW_HEIGHT = 12;
constexpr int REMAP_MESSAGE_Y = REMAP_FIRST_ROW_Y + REMAP_ROW_HEIGHT * (REMAP_ROWS + 1);

// Clears the screen, asks for the six bindings in turn (up, down, left,
// right, dig left, dig right) and writes the configuration file. False when
// the file could not be written (logged); the keys then last for this run.
bool remap_keys();

// Asks for one binding on its row and shows the key's name afterwards.
// Escape keeps it. A key or pad button is bound to the row's key or pad
// binding; one already bound to another row swaps with it. Keys that play
// uses itself, and modifier keys on their own, are refused with a message
// and the prompt waits for another.
void ask_key(int row);

}  // namespace flow
