#include "flow/title.h"

#include <cstring>

#include "engine/tiles.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"
#include "platform/screen.h"

namespace flow {

namespace {

// The letters are cut out of the brick tile: a pixel of a letter shows the
// brick's pixel at the same place of the screen, so the bricks run on from
// letter to letter.
void draw_large_letter(char c, int left) {
    const uint8_t* brick = platform::screen.tile_bank[engine::BRICK];
    for (int row = 0; row < platform::GLYPH_HEIGHT; ++row) {
        for (int column = 0; column < platform::GLYPH_WIDTH; ++column) {
            if (!platform::glyph_ink(c, column, row)) continue;
            for (int dy = 0; dy < TITLE_SCALE; ++dy) {
                const int y = TITLE_Y + TITLE_SCALE * row + dy;
                uint8_t* line = platform::screen_row(y);
                for (int dx = 0; dx < TITLE_SCALE; ++dx) {
                    const int x = left + TITLE_SCALE * column + dx;
                    line[x] = brick[platform::TILE_SIZE * (y % platform::TILE_SIZE) + x % platform::TILE_SIZE];
                }
            }
        }
    }
}

}  // namespace

void draw_title() {
    const int letters = static_cast<int>(std::strlen(TITLE_TEXT));
    const int width = letters * platform::GLYPH_WIDTH * TITLE_SCALE;
    const int left = platform::CENTRE_X - width / 2;
    for (int i = 0; i < letters; ++i) draw_large_letter(TITLE_TEXT[i], left + i * platform::GLYPH_WIDTH * TITLE_SCALE);
    platform::screen.text_y = GOAL_Y;
    platform::draw_centred_line(GOAL_TEXT);
}

}  // namespace flow
