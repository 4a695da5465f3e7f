/*
 * Checks text drawing against a synthetic glyph sheet whose pixels follow a formula. The fixture
 * paints the sheet into a picture, lends it to the first artwork set and has the tile bank built
 * from it; the tests then draw glyphs or lines and compare the screen with the picture. Line
 * drawing also moves the shared text_y down, so tests of lines set it first and check where it
 * ends.
 */
#include "platform/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "picture/artwork_set.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"

namespace {

using picture::ARTWORK_WIDTH;
using platform::screen_row;

// The sheet holds only values 0 to 200, so this value on the screen means that nothing was written
// there.
constexpr uint8_t BACKGROUND = 0xEE;

// The glyph sheet drawn into the background picture: every pixel nonzero and
// different from its neighbours, glyph 48 (space) blank. The tile bank is
// cut from it with an identity remap, as start-up does.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        picture_.assign(picture::ARTWORK_PIXELS, 0);
        for (int y = 0; y < picture::ARTWORK_HEIGHT; ++y) {
            for (int x = 0; x < ARTWORK_WIDTH; ++x) picture_[y * ARTWORK_WIDTH + x] = pattern(x, y);
        }
        for (int y = 0; y < 12; ++y) {
            // Glyph 48 sits in column 3 of row 5 of the sheet, at (240, 180), since 48 = 5 * 9 +
            // 3.
            for (int x = 0; x < 8; ++x) picture_[(sheet_y(48) + y) * ARTWORK_WIDTH + sheet_x(48) + x] = 0;
        }
        picture::ArtworkSet& set = picture::artwork_sets[0];
        for (int i = 0; i < 256; ++i) set.remap[i] = static_cast<uint8_t>(i);
        // The set only borrows the vector's memory. Pixels and remap must both be in place before
        // build_tile_bank cuts the glyphs.
        set.pixels = picture_.data();
        picture::build_tile_bank();
        for (int y = 0; y < platform::SCREEN_HEIGHT; ++y) memset(screen_row(y), BACKGROUND, platform::SCREEN_WIDTH);
    }
    // The artwork set outlives the fixture, so the pointer is cleared before picture_ is destroyed
    // and would leave it dangling.
    void TearDown() override { picture::artwork_sets[0].pixels = nullptr; }

    static uint8_t pattern(int x, int y) { return static_cast<uint8_t>((x * 3 + y * 7) % 200 + 1); }
    static int sheet_x(int glyph) { return 216 + 8 * (glyph % 9); }
    static int sheet_y(int glyph) { return 120 + 12 * (glyph / 9); }

    // The 8 x 12 pixels at (x, y) of the screen equal glyph `glyph` of the sheet.
    ::testing::AssertionResult shows_glyph(int x, int y, int glyph) const {
        for (int r = 0; r < 12; ++r) {
            for (int c = 0; c < 8; ++c) {
                // Compares with the source picture rather than the tile bank, so an error in
                // cutting the bank shows up as well as one in drawing. This relies on the identity
                // remap.
                const uint8_t want = picture_[(sheet_y(glyph) + r) * ARTWORK_WIDTH + sheet_x(glyph) + c];
                if (screen_row(y + r)[x + c] != want) {
                    return ::testing::AssertionFailure() << "glyph " << glyph << " differs at row " << r << " column " << c;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Leftmost and rightmost screen column written on row y.
    static std::pair<int, int> drawn_span(int y) {
        // Both ends stay -1 on an untouched row. The zero pixels of a space count as written,
        // because they differ from the background.
        int first = -1, last = -1;
        for (int x = 0; x < platform::SCREEN_WIDTH; ++x) {
            if (screen_row(y)[x] == BACKGROUND) continue;
            if (first < 0) first = x;
            last = x;
        }
        return {first, last};
    }

    std::vector<uint8_t> picture_;
};

TEST_F(FontTest, CharactersMapToTheirGlyphs) {
    struct Case {
        char c;
        int glyph;
    };
    // Letters take 0 to 25 in either case and digits 26 to 35. Characters without a glyph give 53,
    // among them the terminator and code 200, which is negative where char is signed.
    const Case cases[] = {{'A', 0},  {'a', 0},  {'Z', 25},  {'z', 25}, {'0', 26},  {'9', 35}, {'.', 36},
                          {'\\', 42}, {'<', 47}, {' ', 48},  {'=', 49}, {'\t', 53}, {'"', 53}, {'\'', 53},
                          {'_', 53},  {'\0', 53}, {'\x7f', 53}, {static_cast<char>(200), 53}};
    for (const Case& c : cases) EXPECT_EQ(c.glyph, platform::glyph_of(c.c)) << "character " << int(c.c);
}

TEST_F(FontTest, GlyphsComeFromTheSheetInTheBackgroundPicture) {
    // Every glyph of the alphabet, and the last place for a character outside it.
    for (int i = 0; i < platform::FONT_GLYPHS; ++i) {
        // Places 40 glyphs to a row so that they don't overlap: glyph 41 goes to (8, 12).
        const int x = 8 * (i % 40), y = 12 * (i / 40);
        platform::draw_glyph(x, y, platform::FONT_ALPHABET[i]);
        EXPECT_TRUE(shows_glyph(x, y, i));
    }
    platform::draw_glyph(400, 200, '\t');
    EXPECT_TRUE(shows_glyph(400, 200, platform::MISSING_GLYPH));
}

TEST_F(FontTest, GlyphsOverwriteEveryPixelEvenBlankOnes) {
    platform::draw_glyph(16, 16, ' ');
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 8; ++c) ASSERT_EQ(0, screen_row(16 + r)[16 + c]);
    }
    // The first pixels below and to the right of the 8 x 12 cell stay untouched: 16 + 12 = 28 and
    // 16 + 8 = 24.
    EXPECT_EQ(BACKGROUND, screen_row(28)[16]);
    EXPECT_EQ(BACKGROUND, screen_row(16)[24]);
}

TEST_F(FontTest, LowerCaseTextDrawsTheSamePixelsAsUpperCase) {
    platform::draw_text("level saved 42!", 0, 0);
    platform::draw_text("LEVEL SAVED 42!", 0, 100);
    // Comparing full rows also covers the area right of the text, so a difference in length would
    // fail too.
    for (int r = 0; r < 12; ++r) ASSERT_EQ(0, memcmp(screen_row(r), screen_row(100 + r), platform::SCREEN_WIDTH));
}

TEST_F(FontTest, CentredLinesStartAtHalfTheLengthLeftOfTheMiddle) {
    platform::screen.text_y = 50;
    platform::draw_centred_line("ABCDEFGHIJ");
    platform::draw_centred_line("ABCDEFGHIJK");
    // Each line moves text_y down by 16: 50, 66, 82.
    EXPECT_EQ(82, platform::screen.text_y);
    EXPECT_EQ(std::make_pair(280, 359), drawn_span(50));
    // An odd length rounds down: 11 / 2 = 5 characters, or 40 pixels, left of 320 is again 280,
    // and the extra character extends the right end by 8.
    EXPECT_EQ(std::make_pair(280, 367), drawn_span(66));
    EXPECT_TRUE(shows_glyph(280, 66, 0));
}

TEST_F(FontTest, LeftLinesStartAt100AndEmptyLinesOnlyMoveDown) {
    platform::screen.text_y = 200;
    platform::draw_left_line("HI");
    EXPECT_EQ(std::make_pair(100, 115), drawn_span(200));
    platform::draw_centred_line("");
    platform::draw_left_line("");
    // One line of text and two empty ones move down equally: 200 + 3 * 16 = 248.
    EXPECT_EQ(248, platform::screen.text_y);
    for (int y = 216; y < 260; ++y) EXPECT_EQ(-1, drawn_span(y).first) << y;
}

}  // namespace
