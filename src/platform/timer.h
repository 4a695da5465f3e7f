// The 20 ms frame timer of the media layer: its callback, on the timer
// thread, only posts the tick event that the input pump notices.
#pragma once

namespace platform {

constexpr int FRAME_PERIOD_MS = 20;

// Starts the periodic timer; false when the media layer refuses it (its
// reason is then media_layer_error()).
bool start_frame_timer();
void stop_frame_timer();

}  // namespace platform
