// The media layer's window on an X display, for two things the compatibility
// layer does at a great cost: showing a few changed areas (it converts,
// scales and sends the whole window for every update, however little
// changed), and knowing whether input has come (it asks the display at every
// pump, and its wait for an event polls). Changed areas go straight into the
// window, scaled by its whole-number scale. Whole-display updates (a new
// mode, an exposed window, a new palette) still go through the media layer;
// each one, like every new mode, has this module look at the window again (a
// window manager may have resized it meanwhile).
#pragma once
#include <cstdint>

namespace platform {

// A rectangle of the display mode's pixels.
struct ModeArea {
    int x, y, w, h;
};

// Learns the window's display connection, size, pixel format and scale, and
// where the display mode lies in it: when a mode is set, and after the media
// layer has shown the whole display. Direct updates are off where they
// cannot be made: no X display, a scale that is not a whole number (a
// desktop smaller than the mode), a window whose pixels are not red, green
// and blue bit fields.
void follow_window(int mode_width, int mode_height);

// Forgets the window (it closes, or its mode is about to change).
void forget_window();

// The 256 red, green and blue entries the display's pixel values stand for.
void set_window_palette(const unsigned char* rgb);

// Paints the whole window: the display's pixels (`width` x `height`, `pitch`
// bytes per row) where the mode lies, black around it. After a whole-display
// update: the media layer paints the window at the size it last knew, which
// a window manager may have changed since. False while direct updates are off.
bool show_whole_in_window(const uint8_t* pixels, int pitch, int width, int height);

// Shows the areas of the display's pixels (`pitch` bytes per row) in the
// window; false, with nothing shown, while direct updates are off.
bool show_in_window(const uint8_t* pixels, int pitch, const ModeArea* areas, int count);

// The X display connection's file descriptor, readable when the display has
// sent something; -1 when the window is not on an X display.
int window_connection();

// False only when direct updates are on and the X display has sent nothing
// the media layer has not read yet: a pump would find no news from it, and
// the media layer has no rectangle update of its own waiting to be shown.
bool window_has_news();

}  // namespace platform
