// The frame timer in a browser tab, where the program has no timer thread:
// a schedule of 20 ms deadlines that the wait for events keeps.
#pragma once

namespace platform {

// True, and the schedule moves on, when a tick of the running timer is due.
// A tab the browser left asleep for longer does not get the missed ticks.
bool take_due_tick();

// Milliseconds to sleep before the next tick is due (a frame period while the
// timer is stopped).
int ms_until_tick();

}  // namespace platform
