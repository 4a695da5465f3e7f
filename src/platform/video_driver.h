// Choosing the media layer's video driver on the desktop. Left to itself, the
// media layer falls back on a driver that draws into memory when no display
// answers, and the game would run on with no window, unseen, for ever. Here it
// opens a real window or stops with a message that names the display it tried
// and why that failed. A driver without a display runs only when it is asked
// for by name (SDL_VIDEODRIVER=dummy, as the tests run).
#pragma once
#include <cstdint>

namespace platform {

// Starts the media layer's `subsystems` (SDL_INIT_VIDEO among them) on a
// driver that shows a window, or on the driver SDL_VIDEODRIVER names. When
// there is none, ends the program with EXIT_MEDIA_LAYER after one line on
// standard error.
void start_video_driver(uint32_t subsystems);

// Whether the media layer's driver called `name` draws into memory only.
bool is_headless_driver(const char* name);

}  // namespace platform
