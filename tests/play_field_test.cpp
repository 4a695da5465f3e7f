#include "frame/play_field.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "archive/level_archive.h"
#include "archive/player_name.h"
#include "frame/cell_looks.h"
#include "frame/shown_game.h"
#include "engine/level.h"
#include "engine/play_grid.h"
#include "platform/draw.h"
#include "platform/tile_bank.h"
#include "support/engine_fixture.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"

using namespace test_support;

namespace {

int colour_of(int tile) { return 100 + tile; }

// Cell tiles that leave most of the square to what lies under them: shadows
// keep only their top-left pixel, the ladders, bars, objects and the like
// only their bottom-right one. Bricks and blocks cover it all.
void install_layered_tiles() {
    install_test_tiles();
    install_test_font();
    for (int v = 0; v < 4; ++v) {
        for (int code : {3, 4, 6, 7, 8, 9, 11}) {
            uint8_t* tile = platform::tile_bank[code + 12 * v];
            std::memset(tile, 0, platform::TILE_BYTES);
            tile[platform::TILE_BYTES - 1] = static_cast<uint8_t>(colour_of(code + 12 * v));
        }
    }
    for (int d = 1; d < 8; ++d) {
        uint8_t* tile = platform::tile_bank[48 + d];
        std::memset(tile, 0, platform::TILE_BYTES);
        tile[0] = static_cast<uint8_t>(colour_of(48 + d));
    }
}

class PlayFieldTest : public testing::Test {
protected:
    void SetUp() override {
        install_layered_tiles();
        platform::clear_screen();
        ASSERT_TRUE(frame::decode_level(0));
        std::strcpy(archive::player_name, "tester");
    }
    void TearDown() override { frame::game_active = false; }
};

TEST_F(PlayFieldTest, CellsInTwoPassesWithShadows) {
    frame::game_active = false;
    frame::draw_play_field();
    int shadows_seen = 0;
    for (int r = 0; r < engine::LEVEL_ROWS; ++r) {
        for (int c = 0; c < engine::LEVEL_COLUMNS; ++c) {
            const int cell = engine::level_cell(r, c);
            const int code = frame::game.play_grid[cell];
            const int v = frame::cell_look(cell);
            const int x = 32 + 24 * c;
            const int y = 60 + 24 * r;
            const bool covers = code == 1 || code == 2 || code == 5 || code == 10;
            if (covers) {
                EXPECT_EQ(colour_of(code + 12 * v), pixel(x, y)) << r << "," << c;
                EXPECT_EQ(colour_of(code + 12 * v), pixel(x + 12, y + 12)) << r << "," << c;
                continue;
            }
            auto casts = [](int n) { return n == 1 || n == 2 || n == 5 || n == 10 || n == 14; };
            const int d = (casts(frame::game.play_grid[cell - 28]) ? 1 : 0) + (casts(frame::game.play_grid[cell - 29]) ? 2 : 0) +
                          (casts(frame::game.play_grid[cell - 1]) ? 4 : 0);
            shadows_seen += d > 0;
            EXPECT_EQ(colour_of(d > 0 ? 48 + d : 12 * v), pixel(x, y)) << r << "," << c;
            EXPECT_EQ(colour_of(12 * v), pixel(x + 12, y + 12)) << r << "," << c;
            EXPECT_EQ(colour_of(code == 0 ? 12 * v : code + 12 * v), pixel(x + 23, y + 23)) << r << "," << c;
        }
    }
    EXPECT_GT(shadows_seen, 20);
    // No player line while nothing is played.
    EXPECT_EQ(std::string(13, '_'), screen_text(272, 444, 13));
}

TEST_F(PlayFieldTest, FrameAndPlayerLine) {
    frame::game_active = true;
    frame::draw_play_field();
    struct Spot {
        int x, y, tile;
    };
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
    frame::draw_play_field();
    EXPECT_EQ("_PLAYER:BO_", screen_text(280, 444, 11));
}

// qxtool png --level draws with the same code, from the build's data folder
// beside it, whatever the working directory.
class LevelPictureTest : public testing::Test {
protected:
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
    EXPECT_EQ(std::string("\0\0\x02\x80\0\0\x01\xe0", 8), png.substr(16, 8));  // 640 x 480
}

TEST_F(LevelPictureTest, DrawsEveryLevelOfAnArchiveOnOneSheet) {
    ASSERT_TRUE(file_exists(std::string(QUARRIMOX_DATA_DIR) + "/redbrick.lbm")) << "build the data target";
    uint8_t level[engine::LEVEL_RECORD_BYTES] = {};
    level[engine::LEVEL_RECORD_BYTES - 1] = 0x11;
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
        EXPECT_EQ(2, png[25]) << "RGB";
    }
    std::string output;
    write_file(dir.file("empty.qxl"), std::string("QRMX\0\0\0\0", 8));
    EXPECT_NE(0, qxtool("--sheet --archive " + dir.file("empty.qxl") + " " + dir.file("none.png"), &output));
    EXPECT_NE(std::string::npos, output.find("holds no level")) << output;
    EXPECT_FALSE(file_exists(dir.file("none.png")));
}

}  // namespace
