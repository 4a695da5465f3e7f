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

// Makes the pixels writable: locks the display surface when the media layer
// requires it and it is not locked yet. Every drawing primitive calls it.
void lock_screen();

// Gives the pixels back before a copy to the display.
void unlock_screen();

// Row y of the screen, ready to be written (locks the display surface first
// when the media layer needs that).
uint8_t* screen_row(int y);

// Points the screen at the display surface (an SDL_Surface), or back at the
// memory buffer when `display` is null.
void attach_display_surface(void* display);

}  // namespace platform
