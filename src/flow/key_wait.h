// The blocking wait of the dialogs: no frame runs until a key is pressed.
#pragma once

namespace flow {

// Forgets the keys pressed so far, then waits for input events until at
// least one key has been pressed; returns the first one. A close request of
// the window counts as Escape, so a dialog never holds the program open.
int wait_for_key();

}  // namespace flow
