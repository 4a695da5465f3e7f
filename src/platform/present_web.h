// The page's canvas in a browser tab: what it shows of the screen, in the
// colours of the palette it was last given.
#pragma once

namespace platform {

// The canvas's picture and colour table, after the media layer has sized the
// canvas to the screen. Everything shown starts black (index 0).
void open_canvas();

// New colours for the 256 indices (red, green, blue each): like a hardware
// palette, everything the canvas shows changes colour at once.
void set_canvas_colours(const unsigned char* rgb);

// Offers the screen, as it stands, in the current palette as a PNG file of the
// given name for the browser to download.
void offer_screen_as_png(const char* name);

}  // namespace platform
