// The 8 x 12 font that lives in the background artwork, and text drawing.
#pragma once
#include <cstdint>

namespace platform {

constexpr int GLYPH_WIDTH = 8;
constexpr int GLYPH_HEIGHT = 12;
constexpr const char* FONT_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.:!?#/\\*-,>< =";
constexpr int FONT_GLYPHS = 50;
constexpr int MISSING_GLYPH = 53;  // drawn for every character outside the alphabet
constexpr int FONT_MAP_SIZE = 128;
constexpr int LINE_SPACING = 16;
constexpr int LEFT_LINE_X = 100;
constexpr int CENTRE_X = 320;

// The glyph number of a character: letters have their capital glyphs in both
// cases; everything else outside the alphabet, codes 128..255 among them, has
// the missing glyph.
int glyph_of(char c);

// Copies the character's glyph to (x, y), all 96 pixels. Marks nothing for
// copying to the display.
void draw_glyph(int x, int y, char c);

// Whether the glyph's pixel (column 0..7, row 0..11) is inked (not colour 0).
bool glyph_ink(char c, int column, int row);

// Draws the characters at x, x + 8, x + 16, ... on row y. Control characters
// (line ends among them) take their cell but draw nothing.
void draw_text(const char* text, int x, int y);

// Draw at screen.text_y (platform/screen.h), centred on x = 320 or from
// x = 100, then move text_y down 16.
void draw_centred_line(const char* text);
void draw_left_line(const char* text);

}  // namespace platform
