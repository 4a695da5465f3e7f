// Text on the editor screen. The font's pixels are indices of the game's
// merged palette, but the editor shows a set's own palette; each glyph is
// therefore drawn in the set's colours nearest to the font's.
#pragma once
#include <cstdint>

namespace gfx_editor {

// Matches every merged-palette colour to the nearest colour of the palette
// now on the display. Run whenever the editor puts a palette up.
void match_text_colours();

// For each of the 256 colours of `from_rgb`, the index of the nearest colour
// of the palette now on the display (the first of equals).
void match_colours(const uint8_t* from_rgb, uint8_t* nearest);

// draw_text with the matched colours.
void draw_editor_text(const char* text, int x, int y);

}  // namespace gfx_editor
