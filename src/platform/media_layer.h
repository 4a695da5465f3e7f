// The start of the media layer itself, the same on the desktop (video.cpp)
// and in a browser tab (video_web.cpp): its subsystems and joystick 0.
#pragma once
#include <cstdint>

namespace platform {

// Starts the media layer's `subsystems` (SDL_INIT_* flags) with joystick
// events on and joystick 0 opened. When it cannot start, ends the program
// with EXIT_MEDIA_LAYER after one line on standard error: the media layer's
// reason, then `advice`.
void start_media_layer(uint32_t subsystems, const char* advice);

}  // namespace platform
