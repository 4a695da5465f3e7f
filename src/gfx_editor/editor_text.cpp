/*
 * Draws text glyph by glyph, then recolours the drawn pixels through editor.text_colour, a table
 * that match_text_colours must have filled for the palette now on the display.
 */
#include "gfx_editor/editor_text.h"

#include <cstdint>

#include "gfx_editor/editor_state.h"
#include "platform/font.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/surface.h"

namespace gfx_editor {

namespace {

// The bytes widen to int, so a difference may be negative: (10, 0, 0) against (7, 4, 0) gives 9 +
// 16 + 0 = 25.
int squared_distance(const uint8_t* a, const uint8_t* b) {
    const int dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return dr * dr + dg * dg + db * db;
}

}  // namespace

void match_text_colours() { match_colours(platform::screen.merged_palette.rgb, editor.text_colour); }

void match_colours(const uint8_t* from_rgb, uint8_t* nearest) {
    for (int m = 0; m < platform::PALETTE_ENTRIES; ++m) {
        const uint8_t* wanted = from_rgb + 3 * m;
        int best = 0;
        int best_distance = squared_distance(platform::screen.current_palette, wanted);
        // A distance of 0 cannot be beaten, so an exact match ends the search.
        for (int c = 1; c < platform::PALETTE_ENTRIES && best_distance > 0; ++c) {
            const int d = squared_distance(platform::screen.current_palette + 3 * c, wanted);
            if (d < best_distance) {
                best = c;
                best_distance = d;
            }
        }
        nearest[m] = static_cast<uint8_t>(best);
    }
}

void draw_editor_text(const char* text, int x, int y) {
    for (; *text != '\0'; ++text, x += platform::GLYPH_WIDTH) {
        // A glyph that would cross the right edge is left out whole, with the rest of the text.
        if (x + platform::GLYPH_WIDTH > platform::SCREEN_WIDTH) return;
        platform::draw_glyph(x, y, *text);
        for (int row = 0; row < platform::GLYPH_HEIGHT; ++row) {
            uint8_t* pixels = platform::screen_row(y + row) + x;
            for (int i = 0; i < platform::GLYPH_WIDTH; ++i) pixels[i] = editor.text_colour[pixels[i]];
        }
    }
}

}  // namespace gfx_editor
