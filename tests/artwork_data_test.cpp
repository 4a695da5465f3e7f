// The artwork pictures that the build generates into data/: they load as the
// game loads them, fit one screen palette together, and put the right things
// in the tiles the engine, the font and the editors draw from.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "files/config.h"
#include "picture/artwork_set.h"
#include "picture/picture_reader.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "support/scratch_dir.h"

namespace {

using picture::artwork_sets;
using test_support::ScratchInstall;

constexpr int TILE = 24;
constexpr int SETS = 4;
constexpr int MAX_SET_COLOURS = 48;
constexpr const char* FILES[SETS] = {"redbrick.lbm", "regular.lbm", "badguy.lbm", "spiral.lbm"};

uint8_t pixel(int set, int tile, int x, int y) {
    return artwork_sets[set].pixels[(TILE * (tile / 12) + y) * picture::ARTWORK_WIDTH + TILE * (tile % 12) + x];
}

int clear_pixels(int set, int tile) {
    int n = 0;
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) n += pixel(set, tile, x, y) == 0;
    return n;
}

bool row_has_ink(int set, int tile, int y) {
    for (int x = 0; x < TILE; ++x)
        if (pixel(set, tile, x, y) != 0) return true;
    return false;
}

// The generated files copied into data/ of a scratch install, the game's
// default configuration, and all four sets loaded from there.
class ArtworkData : public ::testing::Test {
protected:
    ScratchInstall install;
    void SetUp() override {
        std::filesystem::create_directories("data");
        for (const char* f : FILES) {
            const std::string generated = std::string(QUARRIMOX_DATA_DIR) + "/" + f;
            ASSERT_TRUE(std::filesystem::exists(generated)) << generated << " is missing: build the artwork target";
            std::filesystem::copy_file(generated, std::string("data/") + f);
        }
        files::set_default_config();
        for (int s = 0; s < SETS; ++s) {
            const char* message = picture::load_artwork_set(s);
            ASSERT_EQ(nullptr, message) << message;
            const picture::PictureShape shape = picture::picture_shape();
            ASSERT_EQ(320, shape.width);
            ASSERT_EQ(200, shape.height);
            ASSERT_EQ(8, shape.planes);
        }
    }
};

TEST_F(ArtworkData, EachSetUsesFewColoursAndAllFourFitOneScreenPalette) {
    std::set<std::array<uint8_t, 3>> all;
    for (int s = 0; s < SETS; ++s) {
        // The graphics editor shows a set in its own palette: colour 0 is black there too.
        const uint8_t* entry0 = artwork_sets[s].palette;
        EXPECT_EQ(0, entry0[0] + entry0[1] + entry0[2]) << FILES[s];
        std::set<int> used;
        for (int i = 0; i < picture::ARTWORK_PIXELS; ++i)
            if (artwork_sets[s].pixels[i] != 0) used.insert(artwork_sets[s].pixels[i]);
        EXPECT_LE(static_cast<int>(used.size()), MAX_SET_COLOURS) << FILES[s];
        for (int c : used) {
            const uint8_t* rgb = artwork_sets[s].palette + 3 * c;
            all.insert({rgb[0], rgb[1], rgb[2]});
        }
    }
    // Entry 0 of the screen palette is kept for black / see-through.
    EXPECT_LE(static_cast<int>(all.size()), platform::PALETTE_ENTRIES - 1);

    platform::reset_palette();
    for (int s = 0; s < SETS; ++s) picture::merge_artwork_palette(s);
    EXPECT_EQ(static_cast<int>(all.size()) + 1, platform::screen.merged_palette.count);
}

TEST_F(ArtworkData, CellTilesCoverTheirSquareOrLeaveRoomAroundThemselves) {
    // Codes drawn without a background must cover it all; so must the empty
    // background itself, which a redraw paints over whatever was there.
    const int covering[] = {0, 1, 2, 5, 10};
    const int see_through[] = {3, 4, 6, 7, 8, 9, 11};
    for (int v = 0; v < 4; ++v) {
        for (int code : covering) EXPECT_EQ(0, clear_pixels(0, 12 * v + code)) << "code " << code << " variant " << v;
        for (int code : see_through) {
            const int n = clear_pixels(0, 12 * v + code);
            EXPECT_GT(n, 0) << "code " << code << " variant " << v;
            EXPECT_LT(n, TILE * TILE) << "code " << code << " variant " << v;
        }
    }
}

TEST_F(ArtworkData, EngineTilesOfTheBackgroundSet) {
    EXPECT_EQ(TILE * TILE, clear_pixels(0, 62)) << "the resting frame must show what is under it";
    EXPECT_EQ(0, clear_pixels(0, 68)) << "the open hole covers the brick it replaces";
    for (int t = 63; t < 68; ++t) EXPECT_GT(clear_pixels(0, t), clear_pixels(0, t + 1)) << "hole stage " << t;
    for (int t = 56; t < 59; ++t) EXPECT_GT(clear_pixels(0, t), clear_pixels(0, t + 1)) << "sparkle " << t;
    for (int d = 1; d <= 7; ++d) {
        const int n = clear_pixels(0, 48 + d);
        EXPECT_GT(n, TILE * TILE / 2) << "shadow " << d;
        EXPECT_LT(n, TILE * TILE) << "shadow " << d;
    }
    EXPECT_NE(0, pixel(0, 60, 12, 12)) << "the pointer's hot spot is the tile's centre";
    EXPECT_LT(clear_pixels(0, 76), TILE * TILE) << "bonus item";
    for (int t = 72; t <= 80; ++t) EXPECT_LT(clear_pixels(0, t), TILE * TILE) << "frame tile " << t;
}

TEST_F(ArtworkData, FontGlyphsAreInkedAndDistinct) {
    // Glyph d: 8 x 12 at (216 + 8 (d mod 9), 120 + 12 (d div 9)) of the background picture.
    auto glyph = [](int d) {
        std::string g;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 8; ++x)
                g += static_cast<char>(artwork_sets[0].pixels[(120 + 12 * (d / 9) + y) * 320 + 216 + 8 * (d % 9) + x]);
        return g;
    };
    const std::string blank(96, '\0');
    constexpr int SPACE = 48, PLACEHOLDER = 53;
    std::set<std::string> seen;
    for (int d = 0; d < 50; ++d) {
        if (d == SPACE) {
            EXPECT_EQ(blank, glyph(d));
            continue;
        }
        EXPECT_NE(blank, glyph(d)) << "glyph " << d;
        EXPECT_TRUE(seen.insert(glyph(d)).second) << "glyph " << d << " repeats another";
    }
    EXPECT_NE(blank, glyph(PLACEHOLDER));
    EXPECT_TRUE(seen.insert(glyph(PLACEHOLDER)).second);
}

TEST_F(ArtworkData, ActorFramesStandOnTheCellBelowAndHangFromTheBar) {
    for (int s = 1; s < SETS; ++s) {
        for (int t = 0; t < 96; ++t) EXPECT_LT(clear_pixels(s, t), TILE * TILE) << FILES[s] << " frame " << t;
        // Standing and running frames touch the last row: the actor stands on the cell below.
        for (int t = 0; t < 36; ++t) EXPECT_TRUE(row_has_ink(s, t, TILE - 1)) << FILES[s] << " frame " << t;
        for (int t = 84; t < 96; ++t) EXPECT_TRUE(row_has_ink(s, t, TILE - 1)) << FILES[s] << " frame " << t;
        // Hanging frames grip the bar, which runs along rows 2 and 3 of its cell.
        for (int t = 36; t < 60; ++t)
            EXPECT_TRUE(row_has_ink(s, t, 2) && row_has_ink(s, t, 3)) << FILES[s] << " frame " << t;
    }
    // The bar tile itself is where the hands are.
    for (int v = 0; v < 4; ++v) EXPECT_TRUE(row_has_ink(0, 12 * v + 4, 2) && row_has_ink(0, 12 * v + 4, 3));
}

TEST_F(ArtworkData, TheThreeActorsWearDifferentColours) {
    // The colour that covers most of each actor's frames, by its RGB.
    std::set<std::array<uint8_t, 3>> main_colours;
    for (int s = 1; s < SETS; ++s) {
        int count[256] = {};
        for (int t = 0; t < 96; ++t)
            for (int y = 0; y < TILE; ++y)
                for (int x = 0; x < TILE; ++x) ++count[pixel(s, t, x, y)];
        int best = 1;
        for (int c = 2; c < 256; ++c)
            if (count[c] > count[best]) best = c;
        const uint8_t* rgb = artwork_sets[s].palette + 3 * best;
        main_colours.insert({rgb[0], rgb[1], rgb[2]});
    }
    EXPECT_EQ(3u, main_colours.size());
}

}  // namespace
