// qxtool import-art: pictures painted elsewhere come back as artwork, in the
// set's palette.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "picture/picture_reader.h"
#include "picture/png_writer.h"
#include "support/scratch_dir.h"
#include "support/tool_run.h"

using namespace test_support;

namespace {

const std::string DATA = QUARRIMOX_DATA_DIR;
constexpr int TILE = 24;

// A decoded picture file. message is null when the read succeeded, pixels holds one palette index
// per pixel for 320 by 200, and palette holds 256 colours of three bytes each.
struct Art {
    const char* message;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(320 * 200);
    uint8_t palette[768];
};

Art read_art(const std::string& path) {
    Art art;
    picture::PictureTarget target{art.pixels.data(), art.pixels.size(), art.palette, {}};
    art.message = picture::read_picture_file(path.c_str(), &target);
    return art;
}

// The pixel at (x, y) of tile `tile`.
size_t at(int tile, int x, int y) { return static_cast<size_t>((tile / 12 * TILE + y) * 320 + tile % 12 * TILE + x); }

// write_png fetches rows through a plain function pointer and the tests pass a null context, so
// the picture has to sit in this global. Fill it with TILE * TILE * 4 bytes before writing, or
// tile_row would point outside it.
std::vector<uint8_t> tile_rgba;
const uint8_t* tile_row(int y, const void*) { return tile_rgba.data() + static_cast<size_t>(y) * TILE * 4; }

TEST(ImportArt, TheTileSheetComesBackAsTheSameTiles) {
    ScratchInstall install;
    for (const char* set : {"redbrick.lbm", "regular.lbm", "badguy.lbm", "spiral.lbm"}) {
        const std::string original = DATA + "/" + set;
        ASSERT_EQ(0, qxtool("png --tiles " + original + " sheet.png").status) << set;
        const ToolRun run = qxtool("import-art sheet.png back.lbm --like " + original);
        ASSERT_EQ(0, run.status) << set;
        // The leading space keeps a count such as 10 pixels from matching as 0 pixels.
        EXPECT_NE(std::string::npos, run.lines.back().find(" 0 pixels took the nearest")) << run.lines.back();
        const Art before = read_art(original);
        const Art after = read_art("back.lbm");
        ASSERT_EQ(nullptr, after.message);
        // All 64000 indices are compared, including the strip right of column 288 and the lines
        // below 192 that the 96 tiles do not cover.
        EXPECT_EQ(before.pixels, after.pixels) << set;
        EXPECT_EQ(0, std::memcmp(before.palette, after.palette, sizeof before.palette)) << set;
    }
}

TEST(ImportArt, OneTileReplacesItsTileWithNearestColoursCounted) {
    ScratchInstall install;
    const std::string original = DATA + "/redbrick.lbm";
    const Art before = read_art(original);
    // Tile 13 painted over: see-through at the top left, then colour 5 of the
    // set exactly, and one pixel of a colour the palette may lack.
    tile_rgba.assign(TILE * TILE * 4, 255);
    // Colour 5 starts at palette byte 15. Three of each pixel's four bytes are copied, so the
    // alpha of 255 set above stays.
    for (int i = 0; i < TILE * TILE; ++i) std::memcpy(&tile_rgba[4 * i], before.palette + 3 * 5, 3);
    tile_rgba[3] = 0;
    // Flipping the lowest bit of the first byte gives a colour one step away from colour 5. It
    // goes to pixel 30, which is x 6, y 1.
    const uint8_t odd[3] = {static_cast<uint8_t>(before.palette[15] ^ 1), before.palette[16], before.palette[17]};
    std::memcpy(&tile_rgba[4 * 30], odd, 3);
    ASSERT_TRUE(picture::write_png("tile.png", TILE, TILE, picture::PngColours::RGBA, nullptr, tile_row, nullptr));

    const ToolRun run = qxtool("import-art tile.png one.lbm --like " + original + " --tile 13");
    ASSERT_EQ(0, run.status);
    const Art after = read_art("one.lbm");
    // Tile 13 is column 1 of row 1, so its first pixel is index 24 * 320 + 24 = 7704. Its alpha of
    // 0 must give index 0, whatever its colour bytes say.
    EXPECT_EQ(0, after.pixels[at(13, 0, 0)]);
    EXPECT_EQ(5, after.pixels[at(13, 1, 0)]);
    EXPECT_EQ(5, after.pixels[at(13, 23, 23)]);
    bool odd_in_palette = false;
    for (int i = 0; i < 256; ++i) odd_in_palette |= std::memcmp(before.palette + 3 * i, odd, 3) == 0;
    EXPECT_NE(std::string::npos, run.lines.back().find(odd_in_palette ? " 0 pixels" : " 1 pixels")) << run.lines.back();
    // Every other tile is the set's own.
    for (int tile = 0; tile < 96; ++tile) {
        if (tile == 13) continue;
        for (int y = 0; y < TILE; ++y) ASSERT_EQ(before.pixels[at(tile, 0, y)], after.pixels[at(tile, 0, y)]) << tile;
    }
}

TEST(ImportArt, PicturesOfNoKnownSizeOrNoPngAreRefused) {
    ScratchInstall install;
    tile_rgba.assign(TILE * TILE * 4, 255);
    ASSERT_TRUE(picture::write_png("tile.png", TILE, TILE, picture::PngColours::RGBA, nullptr, tile_row, nullptr));
    write_file("text.png", "not a picture");
    EXPECT_EQ(1, qxtool("import-art tile.png out.lbm").status) << "a tile needs --tile";
    EXPECT_EQ(1, qxtool("import-art text.png out.lbm").status);
    EXPECT_EQ(1, qxtool("import-art missing.png out.lbm").status);
    // Tiles run from 0 to 95, so 96 is one past the last. This bad option value exits with 2,
    // while the bad or missing pictures above exit with 1.
    EXPECT_EQ(2, qxtool("import-art tile.png out.lbm --tile 96").status);
    EXPECT_FALSE(file_exists("out.lbm"));
}

}  // namespace
