// Reading the screen back in tests: a stand-in font whose glyphs are solid
// blocks of distinct colours, so text drawn on the surface can be read again.
#pragma once
#include <string>

namespace test_support {

// Fills the glyph sheet of the tile bank with glyph d drawn in colour d + 1
// and builds the font map.
void install_test_font();

// The characters of `count` cells from (x, y): capitals, digits and signs as
// the font draws them, '~' for the missing glyph (line feeds among others),
// '_' for a cell nothing was drawn in, '%' for a cell that holds no glyph.
std::string screen_text(int x, int y, int count);

// The `length` characters of a line drawn centred on the screen at row y.
std::string centred_screen_text(int y, int length);

// Every tile outside the glyph sheet in colour tile + 100 (tiles 0..95 of the
// background set; the other sets' tiles likewise modulo 150).
void install_test_tiles();

// The colour of one screen pixel.
int pixel(int x, int y);

}  // namespace test_support
