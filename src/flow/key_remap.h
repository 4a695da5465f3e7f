// Asking the player for the six movement and digging keys (or game
// controller buttons).
#pragma once

#include "frame/shown_game.h"

namespace flow {

constexpr int REMAP_ROWS = 6;
constexpr int REMAP_FIRST_ROW_Y = 64;
constexpr int REMAP_ROW_HEIGHT = 12;
constexpr int REMAP_MESSAGE_Y = REMAP_FIRST_ROW_Y + REMAP_ROW_HEIGHT * (REMAP_ROWS + 1);

// What runs once the last key is answered: false when the configuration
// file could not be written (logged); the keys then last for this run.
using RemapDone = void (*)(frame::ShownGame& shown, bool saved);

// Clears the screen and starts asking for the six bindings in turn (up,
// down, left, right, dig left, dig right); after the last the configuration
// file is written. The caller sets the key remapping mode.
void start_key_remap(RemapDone done);

// Asks for one binding only, on its row, and writes nothing.
void start_key_question(int row, RemapDone done);

// The key remapping mode's step: this frame's keys answer the row asked.
// The key's name is shown afterwards. Escape keeps a binding. A key or pad
// button is bound to the row's key or pad binding; one already bound to
// another row swaps with it. Keys that play uses itself, and modifier keys
// on their own, are refused with a message and the row waits for another.
void key_remap_step(frame::ShownGame& shown);

}  // namespace flow
