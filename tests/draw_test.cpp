/*
 * Draws shapes, tiles and saved blocks onto the in-memory screen and compares the resulting pixels
 * with values worked out in the test. The screen, palette, tile bank and save areas are shared
 * state of the platform layer, so the fixture repaints the screen and resets the palette before a
 * test runs. Shape tests hand a predicate to screen_matches, which checks the whole screen and so
 * also catches stray pixels outside the shape. The other tests read chosen pixels or blocks
 * directly.
 */
#include "platform/draw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"

namespace {

using platform::screen_row;

// None of the shapes is drawn in this colour, so an untouched pixel can't pass for a drawn one.
constexpr uint8_t BACKGROUND = 0xEE;

void paint_screen(uint8_t colour) {
    for (int y = 0; y < platform::SCREEN_HEIGHT; ++y) memset(screen_row(y), colour, platform::SCREEN_WIDTH);
}

// Every pixel inside `inside` has colour `c`, every other one the background.
::testing::AssertionResult screen_matches(const std::function<bool(int, int)>& inside, uint8_t c) {
    // Stops at the first wrong pixel in reading order and reports it, so a failure names one
    // position rather than thousands. Both missing and surplus pixels count.
    for (int y = 0; y < platform::SCREEN_HEIGHT; ++y) {
        const uint8_t* row = screen_row(y);
        for (int x = 0; x < platform::SCREEN_WIDTH; ++x) {
            const uint8_t want = inside(x, y) ? c : BACKGROUND;
            if (row[x] != want) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << int(row[x]) << ", expected " << int(want);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

bool in_box(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An all-black palette: darkest and brightest are both index 0.
        std::vector<uint8_t> black(platform::PALETTE_BYTES, 0);
        // The palette outlives a test, and the test of colours 256 and 257 leaves another one
        // behind; setting it here keeps the tests independent of their order.
        platform::set_palette(black.data());
        paint_screen(BACKGROUND);
    }
};

TEST_F(DrawTest, FilledShapesCoverExactlyTheirSquare) {
    platform::fill_block8(10, 20, 5);
    EXPECT_TRUE(screen_matches([](int x, int y) { return in_box(x, y, 10, 20, 17, 27); }, 5));
    paint_screen(BACKGROUND);
    // This square ends flush with the bottom right corner: 630 + 10 - 1 = 639 and 470 + 10 - 1 =
    // 479.
    platform::fill_square(630, 470, 10, 6);
    EXPECT_TRUE(screen_matches([](int x, int y) { return in_box(x, y, 630, 470, 639, 479); }, 6));
}

TEST_F(DrawTest, OutlinesIncludeBothEnds) {
    struct Case {
        int x, y, w, h;
        bool square;
    };
    // Outline sizes are distances between opposite edges, not pixel counts: x = 100 with w = 5
    // covers columns 100 to 105. A fill of size 5 would end at 104.
    const Case cases[] = {
        {100, 50, 1, 1, true},    // a 2 x 2 block
        {100, 50, 5, 5, true},    // 6 pixels a side, hollow
        {200, 60, 30, 1, false},  // two full rows of 31 pixels
        {200, 60, 30, 0, false},  // one row
        {0, 0, 639, 479, false},  // the screen's border
    };
    for (const Case& c : cases) {
        paint_screen(BACKGROUND);
        if (c.square) {
            platform::draw_square(c.x, c.y, c.w, 9);
        } else {
            platform::draw_rect(c.x, c.y, c.w, c.h, 9);
        }
        // With h = 0 both horizontal edges fall on one row, and with h = 1 they are adjacent,
        // which leaves no hollow inside.
        auto outline = [&](int x, int y) {
            if (!in_box(x, y, c.x, c.y, c.x + c.w, c.y + c.h)) return false;
            return y == c.y || y == c.y + c.h || x == c.x || x == c.x + c.w;
        };
        EXPECT_TRUE(screen_matches(outline, 9)) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST_F(DrawTest, OutlineColours256And257AreTheDarkestAndBrightestIndex) {
    // Right after start-up the palette is all black: both are index 0.
    platform::draw_square(5, 5, 1, platform::COLOUR_DARKEST);
    EXPECT_EQ(0, screen_row(5)[5]);

    std::vector<uint8_t> rgb(platform::PALETTE_BYTES, 100);
    // The palette holds three bytes per index, so only index 77 becomes black and only index 88
    // white among equal greys.
    rgb[3 * 77] = rgb[3 * 77 + 1] = rgb[3 * 77 + 2] = 0;
    rgb[3 * 88] = rgb[3 * 88 + 1] = rgb[3 * 88 + 2] = 255;
    platform::set_palette(rgb.data());
    platform::draw_rect(20, 20, 3, 3, platform::COLOUR_DARKEST);
    platform::draw_square(40, 40, 3, platform::COLOUR_BRIGHTEST);
    EXPECT_EQ(77, screen_row(20)[20]);
    // The far corner of the square, 40 + 3, is part of the outline.
    EXPECT_EQ(88, screen_row(43)[43]);
}

TEST_F(DrawTest, InvertBlockComplements11By11AndTwiceRestores) {
    for (int y = 0; y < 20; ++y) {
        // The values wrap past 255 near the far corner (19 * 13 + 19 = 266 becomes 10), so the
        // later comparison needs the same cast.
        for (int x = 0; x < 20; ++x) screen_row(y)[x] = static_cast<uint8_t>(x * 13 + y);
    }
    platform::invert_block(3, 4);
    EXPECT_EQ(255 - (3 * 13 + 4), screen_row(4)[3]);
    EXPECT_EQ(255 - (13 * 13 + 14), screen_row(14)[13]);
    EXPECT_EQ(14 * 13 + 4, screen_row(4)[14]);  // just right of the block
    EXPECT_EQ(3 * 13 + 15, screen_row(15)[3]);  // just below it
    platform::invert_block(3, 4);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) ASSERT_EQ(static_cast<uint8_t>(x * 13 + y), screen_row(y)[x]);
    }
}

TEST_F(DrawTest, TilesSkipColourZeroAndBlocksCopyEverything) {
    uint8_t* tile = platform::screen.tile_bank[200];
    // As 24 is a multiple of 3, the pattern forms vertical stripes, with colour 0 in columns 0, 3,
    // 6 and so on of the tile.
    for (int i = 0; i < platform::TILE_BYTES; ++i) tile[i] = static_cast<uint8_t>(i % 3);  // 0, 1, 2, ...
    platform::draw_tile(48, 24, 200);
    for (int i = 0; i < platform::TILE_BYTES; ++i) {
        const uint8_t want = i % 3 == 0 ? BACKGROUND : static_cast<uint8_t>(i % 3);
        ASSERT_EQ(want, screen_row(24 + i / 24)[48 + i % 24]) << i;
    }
    platform::put_block(100, 100, tile);
    for (int i = 0; i < platform::TILE_BYTES; ++i) ASSERT_EQ(i % 3, screen_row(100 + i / 24)[100 + i % 24]) << i;
}

TEST_F(DrawTest, SaveAndRestoreGiveBackThePixelsUnderASprite) {
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) screen_row(300 + y)[400 + x] = static_cast<uint8_t>(x + 24 * y);
    }
    platform::save_under(400, 300, 3);
    // Saving here between the save and restore of area 3 would spoil that area's pixels if the two
    // shared storage.
    platform::save_under(0, 0, platform::POINTER_SAVE_AREA);  // another area holds other pixels
    platform::fill_square(400, 300, 24, 1);
    platform::restore_under(400, 300, 3);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) ASSERT_EQ(static_cast<uint8_t>(x + 24 * y), screen_row(300 + y)[400 + x]);
    }
    // Restoring at a place other than the one saved shows that the pixels go where the call says.
    // The last pixel of the block, 600 + 23 and 400 + 23, is checked; area 3 would have put 63
    // there.
    platform::restore_under(600, 400, platform::POINTER_SAVE_AREA);
    EXPECT_EQ(BACKGROUND, screen_row(423)[623]);
}

TEST_F(DrawTest, ClearScreenZeroesEveryPixel) {
    platform::clear_screen();
    EXPECT_TRUE(screen_matches([](int, int) { return true; }, 0));
}

}  // namespace
