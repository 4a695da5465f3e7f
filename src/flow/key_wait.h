// The blocking wait of the dialogs: no frame runs until a key is pressed.
#pragma once

namespace flow {

// Forgets the keys pressed so far, then waits for input events until at
// least one key has been pressed. Returns how many were pressed in that
// batch; platform::pressed_key reads them in order. 0 when the window is
// asked to close: the dialog then ends as on Escape, so it never holds the
// program open.
int wait_for_keys();

}  // namespace flow
