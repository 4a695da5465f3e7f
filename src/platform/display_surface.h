// The display's own pixels, which presenting (platform/present.h) compares
// the screen with and copies the changed rows into, and the hand-over of
// those rows to be shown: the media layer's display surface on the desktop
// (display_surface.cpp), the page's canvas in a browser tab
// (display_surface_web.cpp).
#pragma once
#include <cstdint>

#include "platform/present.h"

namespace platform {

// A frame hands over at most its 64 squares, two status lines and the pointer;
// beyond this many areas the changed rows are shown as one whole-display update.
constexpr int UPDATE_CAPACITY = 128;

// Where the screen's 640 x 480 pixels lie in the display.
struct DisplayPixels {
    uint8_t* origin;  // the screen's top-left pixel
    int pitch;        // bytes per row
};

// Opens the display's pixels for writing; false without a display (no video
// mode) or when they cannot be opened. Every open that succeeded is followed
// by one close_display_pixels.
bool open_display_pixels(DisplayPixels* out);
void close_display_pixels();

// Shows, in one update, the given areas of the screen as they were copied to
// the display's pixels (at most UPDATE_CAPACITY), or, when `whole_display`,
// everything the display holds, borders too.
void show_display_areas(const ScreenArea* areas, int count, bool whole_display);

}  // namespace platform
