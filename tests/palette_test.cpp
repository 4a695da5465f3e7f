#include "platform/palette.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "picture/artwork_set.h"
#include "platform/screen.h"
#include "platform/tile_bank.h"

namespace {

using picture::ARTWORK_PIXELS;
using picture::ARTWORK_SET_COUNT;
using picture::artwork_sets;

// Four artwork sets with pictures of their own, all colour 0 until a test
// paints them; the sets are emptied again afterwards.
class ArtworkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        for (int s = 0; s < ARTWORK_SET_COUNT; ++s) {
            pictures[s].assign(ARTWORK_PIXELS, 0);
            memset(artwork_sets[s].palette, 0, sizeof artwork_sets[s].palette);
            memset(artwork_sets[s].remap, 0, sizeof artwork_sets[s].remap);
            artwork_sets[s].pixels = pictures[s].data();
        }
        platform::reset_palette();
    }
    void TearDown() override {
        for (auto& set : artwork_sets) set.pixels = nullptr;
    }

    static void set_colour(int set, int index, int r, int g, int b) {
        uint8_t* rgb = artwork_sets[set].palette + 3 * index;
        rgb[0] = static_cast<uint8_t>(r);
        rgb[1] = static_cast<uint8_t>(g);
        rgb[2] = static_cast<uint8_t>(b);
    }
    // Uses colour `index` somewhere in the set's picture.
    void use(int set, int index) { pictures[set][1000 + index] = static_cast<uint8_t>(index); }

    static const uint8_t* merged(int entry) { return platform::screen.merged_palette.rgb + 3 * entry; }

    std::vector<uint8_t> pictures[ARTWORK_SET_COUNT];
};

TEST_F(ArtworkFixture, SetsSharingTheirColoursMergeIntoThoseColoursAfterBlack) {
    // Every set holds red and green, at different indices.
    for (int s = 0; s < ARTWORK_SET_COUNT; ++s) {
        set_colour(s, 10 + s, 255, 0, 0);
        set_colour(s, 20 + s, 0, 255, 0);
        use(s, 10 + s);
        use(s, 20 + s);
        picture::merge_artwork_palette(s);
    }
    EXPECT_EQ(3, platform::screen.merged_palette.count);
    EXPECT_EQ(0, memcmp(merged(0), "\0\0\0", 3));
    EXPECT_EQ(0, memcmp(merged(1), "\xff\0\0", 3));
    EXPECT_EQ(0, memcmp(merged(2), "\0\xff\0", 3));
    for (int s = 0; s < ARTWORK_SET_COUNT; ++s) {
        EXPECT_EQ(1, artwork_sets[s].remap[10 + s]) << "set " << s;
        EXPECT_EQ(2, artwork_sets[s].remap[20 + s]) << "set " << s;
        EXPECT_EQ(0, artwork_sets[s].remap[0]);
    }
}

TEST_F(ArtworkFixture, ColourThatNoPixelUsesStaysOut) {
    set_colour(0, 1, 10, 20, 30);
    set_colour(0, 2, 40, 50, 60);  // listed, never drawn
    set_colour(0, 3, 70, 80, 90);
    use(0, 1);
    use(0, 3);
    picture::merge_artwork_palette(0);
    EXPECT_EQ(3, platform::screen.merged_palette.count);
    EXPECT_EQ(1, artwork_sets[0].remap[1]);
    EXPECT_EQ(2, artwork_sets[0].remap[3]);
    EXPECT_EQ(70, merged(2)[0]);
}

TEST_F(ArtworkFixture, BlackInASetGetsAnEntryOfItsOwnBecauseEntryZeroIsTransparent) {
    set_colour(1, 7, 0, 0, 0);
    use(1, 7);
    picture::merge_artwork_palette(1);
    EXPECT_EQ(2, platform::screen.merged_palette.count);
    EXPECT_EQ(1, artwork_sets[1].remap[7]);
}

TEST_F(ArtworkFixture, ColoursBeyond255ShareTheLastEntryWhichHoldsTheLastOneAdded) {
    // 300 distinct colours: 255 in set 0, 45 more in set 1.
    for (int c = 1; c < 256; ++c) {
        set_colour(0, c, c, 0, 0);
        use(0, c);
    }
    for (int c = 1; c <= 45; ++c) {
        set_colour(1, c, 0, c, 1);
        use(1, c);
    }
    // Set 1 also repeats a colour of set 0 that is below entry 255 ...
    set_colour(1, 100, 17, 0, 0);
    use(1, 100);
    // ... and one that went into entry 255 and was replaced since.
    set_colour(1, 101, 255, 0, 0);
    use(1, 101);
    picture::merge_artwork_palette(0);
    picture::merge_artwork_palette(1);

    EXPECT_EQ(255, platform::screen.merged_palette.count);
    EXPECT_EQ(254, artwork_sets[0].remap[254]);
    EXPECT_EQ(255, artwork_sets[0].remap[255]);
    for (int c = 1; c <= 45; ++c) EXPECT_EQ(255, artwork_sets[1].remap[c]) << c;
    EXPECT_EQ(17, artwork_sets[1].remap[100]);
    EXPECT_EQ(255, artwork_sets[1].remap[101]);
    // Index 101 is merged after index 45, so it is the last colour added.
    EXPECT_EQ(0, memcmp(merged(255), "\xff\0\0", 3));
}

TEST_F(ArtworkFixture, TileBankCutsBlocksAndMapsColours) {
    set_colour(1, 7, 1, 2, 3);
    // Tile 13 of the hero set is the block at column 1, row 1 of its picture.
    pictures[1][(24 + 5) * picture::ARTWORK_WIDTH + 24 + 3] = 7;
    picture::merge_artwork_palette(1);
    picture::build_tile_bank();
    const uint8_t* tile = platform::screen.tile_bank[96 + 13];
    EXPECT_EQ(1, tile[5 * 24 + 3]);
    int nonzero = 0;
    for (int t = 0; t < platform::TILE_COUNT; ++t) {
        for (int i = 0; i < platform::TILE_BYTES; ++i) nonzero += platform::screen.tile_bank[t][i] != 0;
    }
    EXPECT_EQ(1, nonzero);
}

TEST_F(ArtworkFixture, TileBankTakesTheLastTileFromTheLowerRightOfTheUsedArea) {
    // Tile 95 is the block at (264, 168); the set's remap gives its colour.
    set_colour(3, 9, 50, 60, 70);
    pictures[3][(168 + 23) * picture::ARTWORK_WIDTH + 264 + 23] = 9;
    pictures[3][(192) * picture::ARTWORK_WIDTH + 288] = 9;  // outside every tile
    picture::merge_artwork_palette(3);
    picture::build_tile_bank();
    EXPECT_EQ(1, platform::screen.tile_bank[3 * 96 + 95][23 * 24 + 23]);
}

// Palette installation and the darkest and brightest index.

std::vector<uint8_t> grey_palette() {
    std::vector<uint8_t> rgb(platform::PALETTE_BYTES, 128);
    return rgb;
}

void set_entry(std::vector<uint8_t>& rgb, int i, int r, int g, int b) {
    rgb[3 * i] = static_cast<uint8_t>(r);
    rgb[3 * i + 1] = static_cast<uint8_t>(g);
    rgb[3 * i + 2] = static_cast<uint8_t>(b);
}

TEST(SetPalette, KeepsTheBytesAndFindsTheFirstDarkestAndBrightest) {
    std::vector<uint8_t> rgb = grey_palette();
    set_entry(rgb, 40, 255, 255, 255);
    set_entry(rgb, 200, 255, 255, 255);
    set_entry(rgb, 30, 10, 0, 0);
    set_entry(rgb, 31, 0, 0, 9);
    set_entry(rgb, 32, 0, 9, 0);
    platform::set_palette(rgb.data());
    EXPECT_EQ(0, memcmp(rgb.data(), platform::screen.current_palette, platform::PALETTE_BYTES));
    EXPECT_EQ(31, platform::darkest_index());
    EXPECT_EQ(40, platform::brightest_index());
    EXPECT_EQ(31, platform::resolve_colour(platform::COLOUR_DARKEST));
    EXPECT_EQ(40, platform::resolve_colour(platform::COLOUR_BRIGHTEST));
    EXPECT_EQ(255, platform::resolve_colour(255));
}

TEST(SetPalette, NearestToWhiteWithoutPureWhite) {
    std::vector<uint8_t> rgb = grey_palette();
    set_entry(rgb, 3, 250, 250, 0);    // distance 5^2 * 2 + 255^2
    set_entry(rgb, 4, 200, 200, 200);  // 3 * 55^2: nearer
    platform::set_palette(rgb.data());
    EXPECT_EQ(4, platform::brightest_index());
}

TEST(InstallPalette, GivesTheMergedPaletteWithEntriesBeyondTheCount) {
    platform::reset_palette();
    platform::screen.merged_palette.rgb[3 * 250] = 99;  // beyond the count, still installed
    platform::install_palette();
    EXPECT_EQ(99, platform::screen.current_palette[3 * 250]);
    EXPECT_EQ(0, platform::darkest_index());
}

}  // namespace
