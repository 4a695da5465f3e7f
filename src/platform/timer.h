// The 20 ms frame timer of the media layer: its callback, on the timer
// thread, only posts the tick event that the input pump notices. A browser
// tab has no timer thread: there the wait for events keeps the schedule
// (timer_web.cpp).
#pragma once

namespace platform {

constexpr int FRAME_PERIOD_MS = 20;

// Starts the periodic timer; false when the media layer refuses it.
bool start_frame_timer();
void stop_frame_timer();

}  // namespace platform
