/*
 * Checks how a packed level record becomes a grid ready to play, and how cells of that grid are
 * painted. Unpacking writes two cells per byte into play_grid, inside a border. Preparing needs
 * both that grid and a loaded movie: it places hero and enemies, picks the flashing object, and
 * leaves the level's own codes in level_copy while play_grid holds what play works on. The drawing
 * tests skip preparation, setting play_grid codes by hand and reading the drawn tiles back from
 * screen pixels.
 */
#include "engine/level.h"

#include <gtest/gtest.h>

#include <cstring>

#include "archive/level_archive.h"
#include "archive/level_records.h"
#include "engine/enemies.h"
#include "engine/holes.h"
#include "engine/movie.h"
#include "engine/objects.h"
#include "engine/tiles.h"
#include "frame/cell_looks.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/play_field.h"
#include "frame/play_sprites.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"
#include "support/engine_fixture.h"
#include "support/scratch_dir.h"

using namespace engine;
using namespace test_support;

namespace {

class Level : public EngineTest {};

// Level 0 built in, level n from the archive, into the test game's grid.
bool decode_level(int level) {
    uint8_t record[LEVEL_RECORD_BYTES];
    // Unpacking gets the length that was read and refuses anything under 180 bytes, so a short
    // record and a missing one both come out as false.
    return unpack_level_record(game, record, archive::read_level_record(level, record, sizeof record));
}

TEST_F(Level, DecodePlacesNibblesInGridCells) {
    uint8_t record[LEVEL_RECORD_BYTES] = {};
    record[0] = 0x9a;
    record[179] = 0x37;
    ASSERT_TRUE(unpack_level_record(game, record, LEVEL_RECORD_BYTES));
    // Grid rows are 28 cells wide, with a border row on top and two border columns on either side.
    // The first level cell is therefore 28 + 2 = 30 and the last 30 + 14 * 28 + 23 = 445. The high
    // nibble comes first: 0x9a gives 9, then 10.
    EXPECT_EQ(9, play_grid[30]);
    EXPECT_EQ(10, play_grid[31]);
    EXPECT_EQ(3, play_grid[444]);
    EXPECT_EQ(7, play_grid[445]);
    for (int i : {0, 27, 28, 29, 54, 55, 446, 475}) EXPECT_EQ(BORDER, play_grid[i]) << i;
}

TEST_F(Level, ShortOrMissingRecordLeavesGridAlone) {
    ASSERT_TRUE(decode_level(0));
    uint8_t before[GRID_CELLS];
    std::memcpy(before, play_grid, sizeof before);

    uint8_t record[LEVEL_RECORD_BYTES] = {};
    EXPECT_FALSE(unpack_level_record(game, record, LEVEL_RECORD_BYTES - 1));
    EXPECT_EQ(0, std::memcmp(before, play_grid, sizeof before));

    ScratchInstall install;
    const std::string path = install.dir().file("levels.qxl");
    write_file(path, std::string("QRMX\0\0\0\0", 8));
    archive::set_archive_path(path.c_str());
    ASSERT_EQ(archive::WRITE_DONE, archive::archive_write_record(0, record, LEVEL_RECORD_BYTES - 1));
    EXPECT_FALSE(decode_level(1));  // 179 bytes
    EXPECT_FALSE(decode_level(2));  // no record
    EXPECT_EQ(0, std::memcmp(before, play_grid, sizeof before));

    // A level's map and its movie take neighbouring records, map first, so level 1 reads record 0
    // and level 2 reads record 2.
    ASSERT_EQ(archive::WRITE_DONE, archive::archive_write_record(2, record, LEVEL_RECORD_BYTES));
    EXPECT_TRUE(decode_level(2));
    EXPECT_EQ(EMPTY, play_grid[30]);
}

TEST_F(Level, BuiltInLevelZeroPrepared) {
    ASSERT_TRUE(decode_level(0));
    engine::load_movie(movie, builtin_movie_record, BUILTIN_MOVIE_BYTES);
    // With false, the starting cycle is taken from the movie header and not from the last
    // argument, which is why tick_cycle is 1 below.
    prepare_level(game, movie, false, 0);

    ASSERT_EQ(3, enemy_count);
    const uint8_t bits[] = {0x40, 0x20, 0x10};
    int previous_cell = -1;
    for (int k = 1; k <= 3; ++k) {
        const Actor& e = actors[k];
        const int cell = cell_of(e.x, e.y);
        // Enemy k owns bit 0x40 >> (k - 1), and actor_map carries that bit in the cell where he
        // stands.
        EXPECT_EQ(bits[k - 1], e.map_bit);
        EXPECT_EQ(bits[k - 1], actor_map[cell]);
        EXPECT_EQ(ENEMY_START, level_copy[cell]);
        EXPECT_EQ(EMPTY, play_grid[cell]);
        EXPECT_GT(cell, previous_cell);  // placed in index order
        previous_cell = cell;
    }
    ASSERT_EQ(3, hidden_count);
    // Hidden enemies are plain brick in play_grid, and escape ladders are empty cells; level_copy
    // still tells what they are.
    for (int i = 0; i < hidden_count; ++i) {
        EXPECT_EQ(BRICK, play_grid[hidden_cells[i]]);
        EXPECT_EQ(HIDDEN_ENEMY, level_copy[hidden_cells[i]]);
    }
    EXPECT_EQ(12, objects_left);
    const Position start = cell_position(level_cell(2, 9));
    EXPECT_EQ(start.x, actors[HERO].x);
    EXPECT_EQ(start.y, actors[HERO].y);
    EXPECT_EQ(ACTION_RIGHT, actors[HERO].state);
    EXPECT_EQ(-1, actors[HERO].ride_dir);
    EXPECT_EQ(HERO_MAP_BIT, actor_map[level_cell(2, 9)]);
    int escape = 0;
    for (int i = 0; i < GRID_CELLS; ++i) {
        if (level_copy[i] != ESCAPE_LADDER) continue;
        ++escape;
        EXPECT_EQ(EMPTY, play_grid[i]);
    }
    EXPECT_EQ(6, escape);
    // The built-in movie starts at cycle 1: the second flashing object flashes.
    EXPECT_EQ(1, tick_cycle);
    EXPECT_EQ(level_cell(6, 8), flash_cell);
    EXPECT_EQ(43450, best_score);
    EXPECT_TRUE(bonus_frozen);
    EXPECT_EQ(100, bonus);
}

TEST_F(Level, FacingByColumnAndFlashingChoice) {
    const char* rows[15] = {
        "000000000000000000000000", "000000000008900000000000", "000000000000000000000000",
        "b0000000000000000000000b", "0000000000000000000000b0", "b00000000000000000000000",
        "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
        "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
        "000000000000000000000000", "000000000000000000000000", "111111111111111111111111",
    };
    // The second argument is the starting cycle. Actors face the middle of the 24 columns, so the
    // change from right to left falls between columns 11 and 12.
    load(rows, 7);
    EXPECT_EQ(ACTION_LEFT, actors[HERO].state);   // level column 12
    EXPECT_EQ(ACTION_RIGHT, actors[1].state);     // level column 11
    EXPECT_EQ(level_cell(3, 23), flash_cell);    // 7 mod 3 = 1: the second in index order
    ASSERT_NE(nullptr, frame::play_sprite(FLASH_SPRITE_OWNER));
    EXPECT_EQ(cell_position(flash_cell).x, frame::play_sprite(FLASH_SPRITE_OWNER)->x);
    EXPECT_EQ(4, objects_left);  // the fourth flashing object counts but never flashes
}

TEST_F(Level, AtMostSixEnemiesArePlaced) {
    const char* rows[15] = {
        "000000000000000000000000", "888888800000000000000000", "000000000000000000000000",
        "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
        "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
        "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
        "000000000000000000000000", "000000000009000000000000", "111111111111111111111111",
    };
    load(rows);
    // Seven starts stand in columns 0 to 6. The sixth enemy gets bit 0x40 >> 5 = 0x02. The seventh
    // start is still cleared from play_grid, but gets no map bit.
    EXPECT_EQ(6, enemy_count);
    EXPECT_EQ(5, enemy_step_index);
    EXPECT_EQ(0x02, actor_map[level_cell(1, 5)]);
    EXPECT_EQ(EMPTY, play_grid[level_cell(1, 6)]);
    EXPECT_EQ(0, actor_map[level_cell(1, 6)]);
}

TEST_F(Level, HeroWithoutStartKeepsHisPlaceInsideTheField) {
    const char* rows[15] = {
        "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
        "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
        "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
        "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
        "000000000000000000000000", "000000000000000000000000", "111111111111111111111111",
    };
    // These rows hold no 9, the hero's start code, so his earlier position decides. One inside the
    // field is kept; (0, 0) lies in the border and is replaced.
    actors[HERO].x = 200;
    actors[HERO].y = 180;
    load(rows);
    EXPECT_EQ(200, actors[HERO].x);
    EXPECT_EQ(180, actors[HERO].y);
    actors[HERO].x = 0;  // never placed: put in the top-left level cell
    actors[HERO].y = 0;
    load(rows);
    EXPECT_EQ(cell_position(level_cell(0, 0)).x, actors[HERO].x);
    EXPECT_EQ(cell_position(level_cell(0, 0)).y, actors[HERO].y);
}

TEST_F(Level, PixelTablesAndCellLooks) {
    // Cells are 24 pixels high and the border row comes first, so y 47 is the last line of row 0
    // and 48 the first of row 1.
    EXPECT_EQ(-1, row_of_y[0]);
    EXPECT_EQ(0, row_of_y[47]);
    EXPECT_EQ(1, row_of_y[48]);
    // Steps lead towards an aligned x: 8 is aligned, 9 goes back left, and 20, halfway between 8
    // and 32, goes right.
    EXPECT_EQ(0, align_step_x[8]);
    EXPECT_EQ(-2, align_step_x[9]);
    EXPECT_EQ(2, align_step_x[20]);
    const uint8_t first[24] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 2, 3, 1, 2, 1, 0, 0, 0, 0, 2, 1, 0, 0};
    for (int i = 0; i < 24; ++i) EXPECT_EQ(first[i], frame::cell_look(i)) << i;
}

// Every tile marks one pixel of its own, so the screen shows which were drawn.
class DrawCell : public Level {
protected:
    void SetUp() override {
        Level::SetUp();
        std::memset(platform::screen.tile_bank, 0, sizeof platform::screen.tile_bank);
        for (int t = 0; t < platform::TILE_COUNT; ++t) platform::screen.tile_bank[t][t % platform::TILE_BYTES] = 1;
        frame::clear_dirty_rects();
    }
    // Tile 52, for instance, marks row 52 / 24 = 2, column 52 % 24 = 4 of the square, so stacked
    // tiles leave separate marks.
    bool drawn(int cell, int tile) {
        const Position p = cell_position(cell);
        const int k = tile % platform::TILE_BYTES;
        return platform::screen_row(p.y + k / 24)[p.x + k % 24] == 1;
    }
    void clear_square(int cell) {
        const Position p = cell_position(cell);
        for (int row = 0; row < 24; ++row) std::memset(platform::screen_row(p.y + row) + p.x, 0, 24);
    }
};

TEST_F(DrawCell, ShadowsAndTiles) {
    std::memset(play_grid, EMPTY, sizeof play_grid);
    const int cell = level_cell(5, 5);
    const int v = frame::cell_look(cell);
    // The shadow tile is 48 plus 1 for a shading cell above, 2 for one above left and 4 for one on
    // the left; -1 means no such tile. A hole above left and a trap brick on the left give 48 + 2
    // + 4 = 54. Ladder, object and border cells cast no shadow here.
    struct Case {
        int above, above_left, left, code, shadow_tile, top_tile;
    } cases[] = {
        {EMPTY, EMPTY, BRICK, EMPTY, 52, -1},
        {SOLID, EMPTY, EMPTY, EMPTY, 49, -1},
        {EMPTY, HOLE, TRAP_BRICK, EMPTY, 54, -1},
        {BORDER, BORDER, BORDER, LADDER, -1, LADDER + 12 * v},
        {LADDER, OBJECT, HIDDEN_ENEMY, BONUS, 52, 76},
    };
    for (const Case& c : cases) {
        play_grid[cell - 28] = c.above;
        play_grid[cell - 29] = c.above_left;
        play_grid[cell - 1] = c.left;
        play_grid[cell] = c.code;
        clear_square(cell);
        frame::clear_dirty_rects();
        frame::draw_cell(game, cell);
        EXPECT_EQ(1, frame::state.dirty_rects.count);
        // The background mark must survive the shadow and top tile laid over it, so zero bytes in
        // those tiles have to leave the pixel beneath alone.
        EXPECT_TRUE(drawn(cell, 12 * v)) << c.code;
        for (int d = 1; d < 8; ++d) EXPECT_EQ(48 + d == c.shadow_tile, drawn(cell, 48 + d)) << d;
        for (int t = 1; t < 16; ++t) EXPECT_EQ(t + 12 * v == c.top_tile, drawn(cell, t + 12 * v)) << t;
        EXPECT_EQ(c.top_tile == 76, drawn(cell, 76));
    }
}

TEST_F(DrawCell, BorderIsNeverDrawn) {
    std::memset(play_grid, BORDER, sizeof play_grid);
    clear_square(level_cell(0, 0));
    frame::draw_cell(game, level_cell(0, 0));
    EXPECT_EQ(0, frame::state.dirty_rects.count);
    EXPECT_FALSE(drawn(level_cell(0, 0), 12 * frame::cell_look(level_cell(0, 0))));
}

}  // namespace
