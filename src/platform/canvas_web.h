// The page's canvas in a browser tab, painted from rows of palette indices in
// the colours of the palette it was last given.
#pragma once
#include <cstdint>

#include "platform/present.h"

namespace platform {

// The canvas's drawing context, picture and colour table. Called before the
// media layer touches the canvas: a context's attributes are fixed by the
// first request for it, and the media layer asks for a plain one.
void open_canvas();

// New colours for the 256 indices (red, green, blue each); what the canvas
// shows keeps its old colours until it is painted again.
void set_canvas_colours(const unsigned char* rgb);

// Paints `area` of `indices`, a whole screen of palette indices, onto the canvas.
void paint_canvas(const uint8_t* indices, const ScreenArea& area);

// Tells the page that the game's first picture is on the canvas.
void tell_page_first_picture();

// Offers the screen, as it stands, in the current palette as a PNG file of the
// given name for the browser to download.
void offer_screen_as_png(const char* name);

}  // namespace platform
