// The generated data folder: the four artwork pictures and the five samples
// the build makes, read back the way the game reads them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include "app/config.h"
#include "picture/artwork_set.h"
#include "picture/picture_reader.h"
#include "platform/palette.h"
#include "support/scratch_dir.h"

using namespace test_support;

namespace {

constexpr int TILE = 24;

// Reads from the source tree's data/ (the first element of the data search
// path, relative to the working directory) with an empty user directory.
class GeneratedData : public ::testing::Test {
protected:
    void SetUp() override {
        old_cwd_ = getcwd(nullptr, 0);
        setenv("QUARRIMOX_DIR", scratch_.path().c_str(), 1);
        ASSERT_EQ(0, chdir(QUARRIMOX_SOURCE_DIR));
        app::set_default_config();
    }
    void TearDown() override {
        if (old_cwd_ != nullptr && chdir(old_cwd_) != 0) ADD_FAILURE() << "cannot go back to " << old_cwd_;
        std::free(old_cwd_);
        unsetenv("QUARRIMOX_DIR");
    }
    void load_all_sets() {
        for (int set = 0; set < picture::ARTWORK_SET_COUNT; ++set) {
            const char* message = picture::load_artwork_set(set);
            ASSERT_EQ(nullptr, message) << "set " << set << ": " << message;
        }
    }

private:
    ScratchDir scratch_;
    char* old_cwd_ = nullptr;
};

uint8_t tile_pixel(int set, int tile, int x, int y) {
    const int px = TILE * (tile % 12) + x;
    const int py = TILE * (tile / 12) + y;
    return picture::artwork_sets[set].pixels[py * picture::ARTWORK_WIDTH + px];
}

int clear_pixels(int set, int tile) {
    int n = 0;
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) n += tile_pixel(set, tile, x, y) == 0;
    }
    return n;
}

bool tiles_differ(int set, int a, int b) {
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            if (tile_pixel(set, a, x, y) != tile_pixel(set, b, x, y)) return true;
        }
    }
    return false;
}

std::tuple<int, int, int> rgb(int set, int index) {
    const uint8_t* p = &picture::artwork_sets[set].palette[3 * index];
    return {p[0], p[1], p[2]};
}

TEST_F(GeneratedData, EverySetLoadsAndTheMergedPaletteFits) {
    load_all_sets();
    // Entry 0 of the merged palette is black; every distinct colour a pixel
    // uses takes one more entry, and the game has 255 of them.
    std::set<std::tuple<int, int, int>> merged;
    for (int set = 0; set < picture::ARTWORK_SET_COUNT; ++set) {
        std::set<std::tuple<int, int, int>> own;
        for (int i = 0; i < picture::ARTWORK_PIXELS; ++i) {
            const uint8_t c = picture::artwork_sets[set].pixels[i];
            if (c != 0) own.insert(rgb(set, c));
        }
        EXPECT_LE(own.size(), 48u) << "set " << set;
        merged.insert(own.begin(), own.end());
    }
    EXPECT_LE(merged.size() + 1, 255u);

    // The game's own merge keeps every colour exactly: none is squeezed into the shared last entry.
    platform::reset_palette();
    for (int set = 0; set < picture::ARTWORK_SET_COUNT; ++set) platform::merge_artwork_palette(set);
    EXPECT_EQ(static_cast<int>(merged.size()) + 1, platform::merged_palette.count);
    for (int set = 0; set < picture::ARTWORK_SET_COUNT; ++set) {
        const picture::ArtworkSet& a = picture::artwork_sets[set];
        for (int i = 0; i < picture::ARTWORK_PIXELS; ++i) {
            const uint8_t c = a.pixels[i];
            if (c == 0) continue;
            const uint8_t* m = &platform::merged_palette.rgb[3 * a.remap[c]];
            ASSERT_EQ(rgb(set, c), std::make_tuple(int{m[0]}, int{m[1]}, int{m[2]})) << "set " << set << " index " << int{c};
        }
    }
}

TEST_F(GeneratedData, BackgroundTilesKeepTheirCoverage) {
    load_all_sets();
    enum Coverage { FULL, TRANSPARENT, PARTLY };
    struct Case {
        int tile;
        Coverage coverage;
    } cases[] = {
        {48 + 1, PARTLY}, {48 + 7, PARTLY}, {56, PARTLY}, {59, PARTLY}, {60, PARTLY}, {62, TRANSPARENT},
        {63, PARTLY},     {67, PARTLY},     {68, FULL},   {72, PARTLY}, {73, PARTLY}, {76, PARTLY},
        {79, PARTLY},     {80, PARTLY},
    };
    for (const Case& c : cases) {
        const int clear = clear_pixels(0, c.tile);
        switch (c.coverage) {
            case FULL: EXPECT_EQ(0, clear) << "tile " << c.tile; break;
            case TRANSPARENT: EXPECT_EQ(TILE * TILE, clear) << "tile " << c.tile; break;
            case PARTLY: EXPECT_TRUE(clear > 0 && clear < TILE * TILE) << "tile " << c.tile; break;
        }
    }
    for (int v = 0; v < 4; ++v) {
        // The play field draws these without a background under them.
        for (int code : {0, 1, 2, 5, 10}) EXPECT_EQ(0, clear_pixels(0, 12 * v + code)) << "code " << code << " v " << v;
        for (int code : {3, 4, 6, 7, 8, 9, 11}) EXPECT_GT(clear_pixels(0, 12 * v + code), 0) << "code " << code;
    }
    // The pointer's hot spot is its tip at the tile's centre.
    EXPECT_NE(0, tile_pixel(0, 60, 12, 12));
    EXPECT_EQ(0, tile_pixel(0, 60, 11, 11));
    // The four empty backgrounds differ, and a false brick is not quite a plain brick.
    for (int v = 1; v < 4; ++v) EXPECT_TRUE(tiles_differ(0, 0, 12 * v)) << "variant " << v;
    EXPECT_TRUE(tiles_differ(0, 1, 5));
}

TEST_F(GeneratedData, FontGlyphsSitWhereTheFontReadsThem) {
    load_all_sets();
    for (int d = 0; d < 54; ++d) {
        int lit = 0;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int tile = 69 + 12 * (d / 18) + (d % 9) / 3;
                lit += tile_pixel(0, tile, 8 * ((d % 9) % 3) + x, 12 * ((d / 9) % 2) + y) != 0;
            }
        }
        const bool blank = d == 48 || (d >= 50 && d <= 52);  // the space and the unused places
        if (blank) {
            EXPECT_EQ(0, lit) << "glyph " << d;
        } else {
            EXPECT_GT(lit, 3) << "glyph " << d;
        }
    }
}

TEST_F(GeneratedData, EveryCharacterFrameShowsItsOwnFigure) {
    load_all_sets();
    for (int set = 1; set < 4; ++set) {
        for (int t = 0; t < 96; ++t) EXPECT_LT(clear_pixels(set, t), TILE * TILE - 40) << "set " << set << " tile " << t;
        // Running left is running right mirrored.
        for (int y = 0; y < TILE; ++y) {
            for (int x = 0; x < TILE; ++x) ASSERT_EQ(tile_pixel(set, 24 + 3, x, y), tile_pixel(set, 12 + 3, 23 - x, y));
        }
    }
    // The three characters wear different colours: their most used colours differ.
    std::set<std::tuple<int, int, int>> main_colours;
    for (int set = 1; set < 4; ++set) {
        int count[256] = {};
        for (int i = 0; i < picture::ARTWORK_PIXELS; ++i) ++count[picture::artwork_sets[set].pixels[i]];
        // The outline is black in every set; the body colour is what tells them apart.
        int best = 0;
        for (int c = 1; c < 256; ++c) {
            if (rgb(set, c) != std::make_tuple(0, 0, 0) && (best == 0 || count[c] > count[best])) best = c;
        }
        main_colours.insert(rgb(set, best));
    }
    EXPECT_EQ(3u, main_colours.size());
}

TEST_F(GeneratedData, SoundSamplesAreQuietAtTheEndsAndModerateInBetween) {
    for (const char* name : {"fall.raw", "dig.raw", "pop.raw", "victory.raw", "death.raw"}) {
        const std::string bytes = read_file(std::string("data/") + name);
        ASSERT_GT(bytes.size(), 1000u) << name;
        EXPECT_LE(std::abs(static_cast<uint8_t>(bytes.front()) - 128), 2) << name;
        EXPECT_LE(std::abs(static_cast<uint8_t>(bytes.back()) - 128), 2) << name;
        int peak = 0;
        for (char b : bytes) peak = std::max(peak, std::abs(static_cast<uint8_t>(b) - 128));
        EXPECT_LE(peak, 64) << name << ": several effects mix without clipping";
        EXPECT_GE(peak, 16) << name << ": audible";
    }
    // A fall from the top row to the bottom takes 14 cells of 12 ticks of 20 ms.
    EXPECT_GE(read_file("data/fall.raw").size(), 14u * 12u * 11025u / 50u);
}

}  // namespace
