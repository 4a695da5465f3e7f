// Text on the editor screen. The font's pixels are indices of the game's
// merged palette, but the editor shows a set's own palette; each glyph is
// therefore drawn in the set's colours nearest to the font's.
#pragma once

namespace gfx_editor {

// Matches every merged-palette colour to the nearest colour of the palette
// now on the display. Run whenever the editor puts a palette up.
void match_text_colours();

// draw_text with the matched colours.
void draw_editor_text(const char* text, int x, int y);

}  // namespace gfx_editor
