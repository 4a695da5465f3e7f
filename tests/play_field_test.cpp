/*
 * Checks the drawn play field pixel by pixel, both in memory and through the qxtool program. The
 * first fixture installs tiles of known colours, decodes level 0 into the shared shown game and
 * draws it, so that a pixel's colour tells which tile ended up on top. The second runs qxtool in a
 * scratch directory on level files and archives written by the test, then examines the PNG it
 * produces or the message it prints. Archives are filled in this process, after set_archive_path,
 * and handed to the tool by name.
 */
#include "frame/play_field.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "archive/level_archive.h"
#include "archive/player_name.h"
#include "engine/level.h"
#include "engine/play_grid.h"
#include "engine/tiles.h"
#include "frame/cell_looks.h"
#include "frame/shown_game.h"
#include "platform/draw.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"
#include "support/engine_fixture.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"
#include "support/shown.h"

using namespace test_support;

namespace {

// Lets a test read the tile number back from a pixel: colour 152 is tile 52. The offset keeps tile
// 0 apart from the 0 of a cleared screen, and the highest tile tested, 80, gives 180, which still
// fits a byte.
int colour_of(int tile) { return 100 + tile; }

// Cell tiles that leave most of the square to what lies under them: shadows
// keep only their top-left pixel, the ladders, bars, objects and the like
// only their bottom-right one. Bricks and blocks cover it all.
void install_layered_tiles() {
    // The plain test tiles must come first, because the loops below overwrite some of them.
    install_test_tiles();
    install_test_font();
    // Each of the four looks has its own group of 12 tiles, so code 3 in look 2 is tile 27. A zero
    // byte lets the layer below show through.
    for (int v = 0; v < 4; ++v) {
        for (int code : {3, 4, 6, 7, 8, 9, 11}) {
            uint8_t* tile = platform::screen.tile_bank[code + 12 * v];
            std::memset(tile, 0, platform::TILE_BYTES);
            tile[platform::TILE_BYTES - 1] = static_cast<uint8_t>(colour_of(code + 12 * v));
        }
    }
    // The shadow number is a mask of three neighbours, from 1 to 7; without a casting neighbour
    // there is no shadow to draw.
    for (int d = 1; d < 8; ++d) {
        uint8_t* tile = platform::screen.tile_bank[48 + d];
        std::memset(tile, 0, platform::TILE_BYTES);
        tile[0] = static_cast<uint8_t>(colour_of(48 + d));
    }
}

// The shown game, the screen and the player name are shared globals, so SetUp renews them for each
// test and TearDown marks the game inactive again. A failed decode in SetUp keeps the test body
// from running.
class PlayFieldTest : public testing::Test {
protected:
    void SetUp() override {
        install_layered_tiles();
        platform::clear_screen();
        ASSERT_TRUE(frame::decode_level(shown(), 0));
        std::strcpy(archive::player_name, "tester");
    }
    void TearDown() override { shown().active = false; }
};

TEST_F(PlayFieldTest, CellsInTwoPassesWithShadows) {
    frame::draw_play_field(shown().game, false);
    int shadows_seen = 0;
    for (int r = 0; r < engine::LEVEL_ROWS; ++r) {
        for (int c = 0; c < engine::LEVEL_COLUMNS; ++c) {
            const int cell = engine::level_cell(r, c);
            const int code = shown().game.play_grid[cell];
            const int v = frame::cell_look(cell);
            // Cells are 24 pixels square and the field starts at (32, 60), so row 2, column 3 has
            // its corner at (104, 108).
            const int x = 32 + 24 * c;
            const int y = 60 + 24 * r;
            const bool covers = code == 1 || code == 2 || code == 5 || code == 10;
            if (covers) {
                // The top-left pixel is where a shadow would show if one were drawn over a
                // covering cell.
                EXPECT_EQ(colour_of(code + 12 * v), pixel(x, y)) << r << "," << c;
                EXPECT_EQ(colour_of(code + 12 * v), pixel(x + 12, y + 12)) << r << "," << c;
                continue;
            }
            auto casts = [](int n) { return n == 1 || n == 2 || n == 5 || n == 10 || n == 14; };
            // A row of the grid is 28 cells long, so these are the cells above, above left and to
            // the left. With casters above and to the left only, d is 1 + 4 = 5 and the corner
            // shows tile 53. For the first row and column the lookups reach cells outside the
            // visible field.
            const int d = (casts(shown().game.play_grid[cell - 28]) ? 1 : 0) + (casts(shown().game.play_grid[cell - 29]) ? 2 : 0) +
                          (casts(shown().game.play_grid[cell - 1]) ? 4 : 0);
            shadows_seen += d > 0;
            // Three pixels tell the layers apart: the top-left one shows the shadow or else the
            // background, the middle one the background, and the bottom-right one the cell's own
            // tile.
            EXPECT_EQ(colour_of(d > 0 ? 48 + d : 12 * v), pixel(x, y)) << r << "," << c;
            EXPECT_EQ(colour_of(12 * v), pixel(x + 12, y + 12)) << r << "," << c;
            EXPECT_EQ(colour_of(code == 0 ? 12 * v : code + 12 * v), pixel(x + 23, y + 23)) << r << "," << c;
        }
    }
    // Guards against a level with hardly any shadows, on which the checks above would prove
    // little.
    EXPECT_GT(shadows_seen, 20);
    // No player line while nothing is played.
    EXPECT_EQ(std::string(13, '_'), screen_text(272, 444, 13));
}

// The whole field and a redraw of single cells (as play redraws what changed)
// come from one drawer: every code in every look is drawn alike, and the
// bonus item is its own tile whatever the cell's look.
TEST_F(PlayFieldTest, WholeFieldAndSingleCellsDrawEveryCodeAlike) {
    using engine::LEVEL_COLUMNS;
    using engine::LEVEL_ROWS;
    for (int r = 0; r < LEVEL_ROWS; ++r) {
        for (int c = 0; c < LEVEL_COLUMNS; ++c) {
            // Cycles through the codes below BORDER, writing straight into the grid so that the
            // field does not depend on what the decoded level contains.
            shown().game.play_grid[engine::level_cell(r, c)] = static_cast<uint8_t>((LEVEL_COLUMNS * r + c) % engine::BORDER);
        }
    }
    // Copies the pixels out, since the screen is cleared and drawn again before the comparison.
    // The right and bottom bounds are exclusive.
    const auto field_pixels = [] {
        std::string pixels;
        for (int y = frame::FIELD_TOP; y < frame::FIELD_BOTTOM; ++y) {
            pixels.append(reinterpret_cast<const char*>(platform::screen_row(y)) + frame::FIELD_LEFT,
                          frame::FIELD_RIGHT - frame::FIELD_LEFT);
        }
        return pixels;
    };
    frame::draw_play_field(shown().game, false);
    const std::string whole = field_pixels();

    // Without this, a cell that draw_cell failed to draw would still match through the pixels of
    // the first drawing.
    platform::clear_screen();
    for (int r = 0; r < LEVEL_ROWS; ++r) {
        for (int c = 0; c < LEVEL_COLUMNS; ++c) frame::draw_cell(shown().game, engine::level_cell(r, c));
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing both fields as raw bytes.
    EXPECT_TRUE(whole == field_pixels());

    int bonus_looks = 0;
    for (int r = 0; r < LEVEL_ROWS; ++r) {
        for (int c = 0; c < LEVEL_COLUMNS; ++c) {
            const int cell = engine::level_cell(r, c);
            if (shown().game.play_grid[cell] != engine::BONUS) continue;
            // Collects one bit for each look met: looks 0 and 2 alone would give 0x5, all four
            // give 0xf.
            bonus_looks |= 1 << frame::cell_look(cell);
            EXPECT_EQ(colour_of(frame::BONUS_TILE), pixel(32 + 24 * c + 12, 60 + 24 * r + 12)) << r << "," << c;
        }
    }
    EXPECT_EQ(0xf, bonus_looks) << "the field shows the bonus item in every look";
}

TEST_F(PlayFieldTest, FrameAndPlayerLine) {
    frame::draw_play_field(shown().game, true);
    struct Spot {
        int x, y, tile;
    };
    // The frame is one tile wide around the field, from (8, 36) up to but not including (632,
    // 444). Its corners are tiles 72, 74, 78 and 80, its sides 73, 75, 77 and 79, each side
    // sampled at both ends.
    const Spot spots[] = {
        {8, 36, 72},   {608, 36, 74},  {8, 420, 78},  {608, 420, 80},  {32, 36, 73},  {584, 36, 73},
        {32, 420, 79}, {584, 420, 79}, {8, 60, 75},   {8, 396, 75},    {608, 60, 77}, {608, 396, 77},
    };
    for (const Spot& s : spots) {
        EXPECT_EQ(colour_of(s.tile), pixel(s.x, s.y)) << s.x << "," << s.y;
        EXPECT_EQ(colour_of(s.tile), pixel(s.x + 23, s.y + 23)) << s.x << "," << s.y;
    }
    EXPECT_EQ(0, pixel(7, 36));
    EXPECT_EQ(0, pixel(632, 443));
    // Centred by its length: 13 characters start 6 cells left of the middle.
    EXPECT_EQ("_PLAYER:TESTER_", screen_text(264, 444, 15));

    std::strcpy(archive::player_name, "bo");
    platform::clear_screen();
    frame::draw_play_field(shown().game, true);
    // Nine characters start 9 / 2 = 4 cells of 8 pixels left of 320, at 288. Reading begins one
    // cell earlier to show that the text is preceded by a blank.
    EXPECT_EQ("_PLAYER:BO_", screen_text(280, 444, 11));
}

// qxtool png --level draws with the same code, from the build's data folder
// beside it, whatever the working directory.
class LevelPictureTest : public testing::Test {
protected:
    // Runs the tool through the shell, which splits the arguments into words, and appends its
    // normal and error output to the string. The result is the raw status from pclose, or -1 if
    // the pipe cannot be opened, so callers should only compare it with 0.
    int qxtool(const std::string& arguments, std::string* output) {
        const std::string command = "cd " + dir.path() + " && QUARRIMOX_DIR=" + dir.path() + " " +
                                    QUARRIMOX_BINARY_DIR + "/qxtool png " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return -1;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) *output += buffer;
        return pclose(pipe);
    }
    ScratchDir dir;
};

// A PNG as 8-bit red, green and blue.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    // Rows lie one after another without padding, three bytes a pixel: in a picture 640 wide, (2,
    // 1) starts at byte 3 * 642 = 1926. Nothing checks the range.
    const uint8_t* at(int x, int y) const { return &rgb[3 * (static_cast<size_t>(y) * width + x)]; }
};

bool read_rgb_png(const std::string& path, RgbPicture* picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format is set between the two read calls, so libpng converts the picture to RGB whatever
    // the file holds. It must also precede PNG_IMAGE_SIZE, which depends on it; the row stride of
    // 0 below asks for the packed rows that at() expects.
    image.format = PNG_FORMAT_RGB;
    picture->width = static_cast<int>(image.width);
    picture->height = static_cast<int>(image.height);
    picture->rgb.resize(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, picture->rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return read;
}

// A level looks the same on its own picture and on the sheet of every level:
// the cells' looks are picked once, not again for each level drawn.
TEST_F(LevelPictureTest, ALevelOnTheSheetLooksAsOnItsOwnPicture) {
    ASSERT_TRUE(file_exists(std::string(QUARRIMOX_DATA_DIR) + "/redbrick.lbm")) << "build the data target";
    uint8_t bricks[engine::LEVEL_RECORD_BYTES];
    std::memset(bricks, 0x11, sizeof bricks);  // every look of the brick shows
    const std::string archive_file = dir.file("bricks.qxl");
    // The length is given because the header contains zero bytes, at which a plain C string would
    // end.
    write_file(archive_file, std::string("QRMX\0\0\0\0", 8));
    archive::set_archive_path(archive_file.c_str());
    constexpr int LEVELS = 3;
    // Level n + 1 is stored as record 2 * n, so the three levels occupy records 0, 2 and 4.
    for (int n = 0; n < LEVELS; ++n) ASSERT_EQ(0, archive::archive_write_record(2 * n, bricks, sizeof bricks));
    std::string output;
    ASSERT_EQ(0, qxtool("--sheet --archive " + archive_file + " " + dir.file("sheet.png"), &output)) << output;
    RgbPicture sheet;
    ASSERT_TRUE(read_rgb_png(dir.file("sheet.png"), &sheet));

    // The sheet shows the framed field (624 x 408 from (8, 36)) at a third of
    // its size, each pixel the average of the nine it stands for, under a
    // 14-pixel number strip, between 2-pixel grid lines.
    constexpr int SHRINK = 3;
    constexpr int THUMB_WIDTH = 624 / SHRINK;
    constexpr int THUMB_HEIGHT = 408 / SHRINK;
    for (int n = 1; n <= LEVELS; ++n) {
        ASSERT_EQ(0, qxtool("--level " + std::to_string(n) + " --archive " + archive_file + " " + dir.file("level.png"),
                            &output))
            << output;
        RgbPicture level;
        ASSERT_TRUE(read_rgb_png(dir.file("level.png"), &level));
        // Thumbnails are 624 / 3 = 208 pixels wide and 2 apart, which puts level 2 at 2 + 210 =
        // 212. This holds for the first row of the sheet only.
        const int left = 2 + (n - 1) * (THUMB_WIDTH + 2);
        const int top = 2 + 14;
        int differing = 0;
        for (int ty = 0; ty < THUMB_HEIGHT; ++ty) {
            for (int tx = 0; tx < THUMB_WIDTH; ++tx) {
                for (int k = 0; k < 3; ++k) {
                    int sum = 0;
                    for (int dy = 0; dy < SHRINK; ++dy) {
                        for (int dx = 0; dx < SHRINK; ++dx) sum += level.at(8 + SHRINK * tx + dx, 36 + SHRINK * ty + dy)[k];
                    }
                    // The average is cut down to a whole number, as in 1000 / 9 = 111, and must
                    // match exactly. Differences are counted, so a bad level gives one message and
                    // not thousands.
                    differing += sheet.at(left + tx, top + ty)[k] != sum / (SHRINK * SHRINK);
                }
            }
        }
        EXPECT_EQ(0, differing) << "level " << n;
    }
}

TEST_F(LevelPictureTest, RefusesWhatIsNoLevel) {
    write_file(dir.file("bad.txt"), "# too short\n0123\n");
    write_file(dir.file("empty.qxl"), std::string("QRMX\0\0\0\0", 8));
    struct Case {
        std::string arguments;
        const char* message;
    };
    const Case cases[] = {
        {"--level-file " + dir.file("bad.txt") + " " + dir.file("out.png"), "bad.txt"},
        {"--level-file " + dir.file("missing.txt") + " " + dir.file("out.png"), "missing.txt"},
        {"--level 3 --archive " + dir.file("empty.qxl") + " " + dir.file("out.png"), "no level 3"},
        {"--level x " + dir.file("out.png"), "usage"},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_NE(0, qxtool(c.arguments, &output)) << c.arguments;
        EXPECT_NE(std::string::npos, output.find(c.message)) << output;
        // A refusal must come before the picture is created, or at least leave none behind.
        EXPECT_FALSE(file_exists(dir.file("out.png")));
    }
}

TEST_F(LevelPictureTest, DrawsALevelFileWithTheGameArtwork) {
    ASSERT_TRUE(file_exists(std::string(QUARRIMOX_DATA_DIR) + "/redbrick.lbm")) << "build the data target";
    std::string text = "# one brick row\n";
    for (int r = 0; r < 15; ++r) text += r == 14 ? "111111111111111111111111\n" : "000000000000000000000000\n";
    write_file(dir.file("level.txt"), text);
    std::string output;
    ASSERT_EQ(0, qxtool("--level-file " + dir.file("level.txt") + " " + dir.file("level.png"), &output)) << output;
    const std::string png = read_file(dir.file("level.png"));
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), png.substr(0, 8));
    // In a PNG the width and height follow the signature and the first chunk's header, at bytes 16
    // and 20, big-endian: 0x0280 is 640 and 0x01e0 is 480.
    EXPECT_EQ(std::string("\0\0\x02\x80\0\0\x01\xe0", 8), png.substr(16, 8));  // 640 x 480
}

TEST_F(LevelPictureTest, DrawsEveryLevelOfAnArchiveOnOneSheet) {
    ASSERT_TRUE(file_exists(std::string(QUARRIMOX_DATA_DIR) + "/redbrick.lbm")) << "build the data target";
    uint8_t level[engine::LEVEL_RECORD_BYTES] = {};
    // Just the last byte is set, so each level is empty apart from two bricks at its very end.
    level[engine::LEVEL_RECORD_BYTES - 1] = 0x11;
    // Six thumbnails fit in a row: 2 + 6 * 210 = 1262 wide. A row takes 14 + 136 + 2 = 152 pixels,
    // so one row is 154 high and two are 306.
    const struct {
        int levels;
        const char* size;  // the PNG's width and height, big-endian
    } cases[] = {
        {6, "\0\0\x04\xee\0\0\0\x9a"},  // one row of six: 1262 x 154
        {7, "\0\0\x04\xee\0\0\x01\x32"},  // a second row: 1262 x 306
    };
    for (const auto& c : cases) {
        const std::string archive_file = dir.file("levels" + std::to_string(c.levels) + ".qxl");
        write_file(archive_file, std::string("QRMX\0\0\0\0", 8));
        archive::set_archive_path(archive_file.c_str());
        for (int n = 0; n < c.levels; ++n) ASSERT_EQ(0, archive::archive_write_record(2 * n, level, sizeof level));
        std::string output;
        ASSERT_EQ(0, qxtool("--sheet --archive " + archive_file + " " + dir.file("sheet.png"), &output)) << output;
        const std::string png = read_file(dir.file("sheet.png"));
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(std::string(c.size, 8), png.substr(16, 8)) << c.levels;
        // Byte 25 is the PNG colour type, just after the bit depth; 2 stands for red, green and
        // blue without a palette.
        EXPECT_EQ(2, png[25]) << "RGB";
    }
    std::string output;
    write_file(dir.file("empty.qxl"), std::string("QRMX\0\0\0\0", 8));
    EXPECT_NE(0, qxtool("--sheet --archive " + dir.file("empty.qxl") + " " + dir.file("none.png"), &output));
    EXPECT_NE(std::string::npos, output.find("holds no level")) << output;
    EXPECT_FALSE(file_exists(dir.file("none.png")));
}

}  // namespace
