// The action a person gives the hero this tick: the device's buttons, and on
// a machine without them the six configured keys.
#pragma once

namespace app {

// Refreshes the buttons, serves the volume buttons, then takes the first
// pressed of dig left, dig right, up, down, left, right: the device's buttons
// first, then the configured keys or game controller bindings held down (but not
// those held over from before a death). 0 when none.
int live_action();

// Makes the shown game read a person's actions from live_action.
void install_live_action();

}  // namespace app
