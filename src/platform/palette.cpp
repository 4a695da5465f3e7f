/*
 * Builds one shared palette out of several pictures' colours and tracks the palette last given to
 * the display. After reset_palette, each merge_palette call adds a picture's colours and fills the
 * table that turns its indices into merged ones; install_palette then passes the result to
 * set_palette. That call also stores the darkest and brightest index in the global screen object,
 * where resolve_colour finds them.
 */
#include "platform/palette.h"

#include <cstring>

#include "platform/screen.h"
#include "platform/video.h"

namespace platform {

namespace {

bool same_colour(const uint8_t* a, const uint8_t* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// Only the order of distances matters, so no root is taken; for byte targets the most is 3 * 255 *
// 255 = 195075.
int squared_distance(const uint8_t* rgb, int r, int g, int b) {
    const int dr = rgb[0] - r, dg = rgb[1] - g, db = rgb[2] - b;
    return dr * dr + dg * dg + db * db;
}

// The first index nearest to (r, g, b).
int nearest_index(const uint8_t* palette, int r, int g, int b) {
    int best = 0;
    int best_distance = squared_distance(palette, r, g, b);
    for (int i = 1; i < PALETTE_ENTRIES; ++i) {
        const int d = squared_distance(palette + 3 * i, r, g, b);
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

}  // namespace

void reset_palette() {
    memset(screen.merged_palette.rgb, 0, sizeof screen.merged_palette.rgb);
    screen.merged_palette.count = 1;
}

void merge_palette(const uint8_t* pixels, int count, const uint8_t* colours, uint8_t* remap) {
    // Indices absent from the picture take no merged entry, and their remap slots are left
    // unwritten.
    bool used[PALETTE_ENTRIES] = {};
    for (int i = 0; i < count; ++i) used[pixels[i]] = true;

    remap[0] = 0;
    for (int c = 1; c < PALETTE_ENTRIES; ++c) {
        if (!used[c]) continue;
        const uint8_t* colour = colours + 3 * c;
        int found = -1;
        // Entry 255 is never matched: it only ever holds the last overflow colour.
        for (int e = 1; e < screen.merged_palette.count && e < LAST_PALETTE_ENTRY; ++e) {
            if (same_colour(screen.merged_palette.rgb + 3 * e, colour)) {
                found = e;
                break;
            }
        }
        if (found < 0) {
            // With count 254 a new colour fills entry 254 and count becomes 255, where it stays;
            // each later new colour overwrites entry 255, recolouring pixels already mapped there.
            found = screen.merged_palette.count;
            if (screen.merged_palette.count < LAST_PALETTE_ENTRY) ++screen.merged_palette.count;
            memcpy(screen.merged_palette.rgb + 3 * found, colour, 3);
        }
        remap[c] = static_cast<uint8_t>(found);
    }
}

void set_palette(const uint8_t* rgb) {
    // The graphics editor may pass the current palette itself.
    if (rgb != screen.current_palette) memcpy(screen.current_palette, rgb, PALETTE_BYTES);
    give_palette_to_display(screen.current_palette);
    screen.darkest = nearest_index(screen.current_palette, 0, 0, 0);
    screen.brightest = nearest_index(screen.current_palette, 255, 255, 255);
}

void install_palette() { set_palette(screen.merged_palette.rgb); }

int darkest_index() { return screen.darkest; }
int brightest_index() { return screen.brightest; }

// The two special values lie just past the byte range, so they cannot clash with a real index.
uint8_t resolve_colour(int colour) {
    if (colour == COLOUR_DARKEST) return static_cast<uint8_t>(screen.darkest);
    if (colour == COLOUR_BRIGHTEST) return static_cast<uint8_t>(screen.brightest);
    return static_cast<uint8_t>(colour);
}

}  // namespace platform
