// The screen palette: the palette merged from the four artwork sets, the 768
// bytes last given to the display, and its darkest and brightest entries.
#pragma once
#include <cstdint>

namespace platform {

constexpr int PALETTE_ENTRIES = 256;
constexpr int PALETTE_BYTES = PALETTE_ENTRIES * 3;  // red, green, blue per entry
constexpr int LAST_PALETTE_ENTRY = 255;             // shared by colours beyond the first 255

// Outline colours standing for the darkest and the brightest index of the
// current palette.
constexpr int COLOUR_DARKEST = 256;
constexpr int COLOUR_BRIGHTEST = 257;

struct MergedPalette {
    uint8_t rgb[PALETTE_BYTES];
    int count;  // entries in use, 1..256
};

// One entry, black, in use.
void reset_palette();

// Adds the colours that an indexed picture of `count` pixels uses (looked up in
// its own 256-entry `colours`) to the merged palette, and fills `remap` from
// the picture's indices to merged entries. Index 0 stays 0 (transparent).
void merge_palette(const uint8_t* pixels, int count, const uint8_t* colours, uint8_t* remap);

// Gives all 256 entries to the display, keeps them as the current palette and
// finds its darkest and brightest index.
void set_palette(const uint8_t* rgb);
void install_palette();

int darkest_index();
int brightest_index();

// A drawing colour: 256 and 257 become the darkest and the brightest index.
uint8_t resolve_colour(int colour);

}  // namespace platform
