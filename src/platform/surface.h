// The 640 x 480 screen of 8-bit palette indices that everything draws on.
// Until the video mode is set (and always in headless tools) it is a buffer
// in memory; the video layer points it at the display surface.
#pragma once
#include <cstdint>

namespace platform {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

struct Surface {
    uint8_t* pixels;
    int pitch;  // bytes per row
};

extern Surface screen;

// Row y of the screen, ready to be written (locks the display surface first
// when the media layer needs that).
uint8_t* screen_row(int y);

}  // namespace platform
