/*
 * Draws small levels as rows of text, loads them into the engine and checks the column masks built
 * from them and the direction chosen for an enemy. Loading comes first in each test, because the
 * grid, the actors and the masks are shared globals that the checks then read. The mask tests
 * compare single bits, where bit n stands for grid row n and the first text row is grid row 1. The
 * direction tests pass the position of actor 1 to choose_direction, most of the layouts coming
 * from one table.
 */
#include "engine/route_finder.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/actor.h"
#include "engine/play_grid.h"
#include "support/test_game.h"
#include "support/enemy_grid_fixture.h"

using namespace engine;
using namespace test_support;
using test_support::cell_at;
using test_support::load_enemy_grid;
using test_support::place_actor;

namespace {

constexpr const char* SOLID_ROW = "222222222222222222222222";
constexpr const char* EMPTY_ROW = "000000000000000000000000";

TEST(ColumnMasks, BitsFollowTheCellAndTheCellBelow) {
    // Column 0: EMPTY, LADDER, BAR, BRICK, then SOLID. Column 1: TRAP_BRICK,
    // EMPTY, HOLE, ESCAPE_LADDER, EMPTY, then SOLID (rows 0..5 are grid rows 1..6).
    load_enemy_grid({
        "052222222222222222222222",
        "302222222222222222222222",
        "4e2222222222222222222222",
        "162222222222222222222222",
        "202222222222222222222222",
        "22222222222222222222222H",
    });
    // 0x000E is bits 1 to 3: empty, ladder and bar let an actor pass, the brick in row 4 and the
    // solid cells under it do not.
    EXPECT_EQ(0x000E, masks.pass()[0]);
    EXPECT_EQ(0xFFFB, masks.not_ladder[0]);
    // The lowest set bit is 3: the bar in row 3 has the brick of row 4 under it. Rows 0 to 2 have
    // an empty cell, a ladder and a bar below, which do not block.
    EXPECT_EQ(0xFFF8, masks.blocked_below[0]);
    // Differs from blocked_below in bits 1 and 2: the cell above the ladder and the ladder itself
    // can be stood on without anything solid below.
    EXPECT_EQ(0xFFFE, masks.stand[0]);

    // Bits 2 to 5 are set, so the hole and the escape ladder pass like empty cells; the trap brick
    // in row 1 does not.
    EXPECT_EQ(0x003C, masks.pass()[1]);
    EXPECT_EQ(0xFFFF, masks.not_ladder[1]);  // an escape ladder is not a ladder yet
    // 0xFFE4 has bits 0, 1, 3 and 4 clear. Bit 2 is set because a hole below counts as blocked,
    // while bit 0 is clear because a trap brick below does not.
    EXPECT_EQ(0xFFE4, masks.blocked_below[1]);
    EXPECT_EQ(0xFFE4, masks.stand[1]);

    // The columns just outside the grid read as zero, so a search that looks one column past
    // either edge finds nothing passable there.
    EXPECT_EQ(0, masks.pass()[-1]);
    EXPECT_EQ(0, masks.pass()[LEVEL_COLUMNS]);
}

TEST(ColumnMasks, HolesFlipTheirPassBitAndStaleTheHeroMasks) {
    load_enemy_grid({"H00000000000000000000000", "122222222222222222222222"});
    const int brick = cell_at(1, 0);  // grid row 2: bit 2
    ASSERT_EQ(0, masks.pass()[0] & 0x4);
    // The flag is cleared by hand before each call, so that each call has to raise it itself.
    masks.hero_masks_stale = false;
    set_pass_bit(game, brick);
    EXPECT_EQ(0x4, masks.pass()[0] & 0x4);
    EXPECT_TRUE(masks.hero_masks_stale);
    masks.hero_masks_stale = false;
    clear_pass_bit(game, brick);
    EXPECT_EQ(0, masks.pass()[0] & 0x4);
    EXPECT_TRUE(masks.hero_masks_stale);
}

TEST(HeroMasks, RowsAtOrAboveAndAtOrBelowTheHero) {
    load_enemy_grid({EMPTY_ROW, EMPTY_ROW, EMPTY_ROW, EMPTY_ROW, "H00000000000000000000000"});
    // Both masks include the hero's own row: bits 0 to 5 make 0x3F, and bits 5 to 31 make
    // 0xFFFFFFE0.
    EXPECT_EQ(0x3Fu, masks.hero_rows_up);          // hero in grid row 5
    EXPECT_EQ(0xFFFFFFE0u, masks.hero_rows_down);
}

struct DirectionCase {
    const char* name;
    std::vector<const char*> rows;
    int expected;
};

// Loads the rows and asks for the enemy drawn in them, which becomes actor 1; its position is
// taken after the load because the load sets it.
int direction_for_enemy_1(const std::vector<const char*>& rows) {
    load_enemy_grid(rows);
    return choose_direction(game, actors[1].x, actors[1].y);
}

TEST(ChooseDirection, HandMadeGrids) {
    // In the cases with two drops the columns decide. From column 11, gaps at 7 and 19 are 4 and 8
    // steps away, so left wins; gaps at 4 and 16 are 7 and 5 away, so right wins; gaps at 7 and 15
    // are both 4 away.
    const DirectionCase cases[] = {
        {"straight run right, hero far away", {"E0000000000000000000000H"}, ACTION_RIGHT},
        {"straight run left", {"H0000000000000000000000E"}, ACTION_LEFT},
        {"straight run over a bar above a gap",
         {"E00004444000000000000H00", "222220000222222222222222"}, ACTION_RIGHT},
        {"no gap: straight run left",
         {SOLID_ROW, SOLID_ROW, SOLID_ROW, EMPTY_ROW, "222222222222223222222222",
          "H00000000000E03000000000", "222222222222222222222222", EMPTY_ROW},
         ACTION_LEFT},
        // The gap's drop is below the hero; the ladder's top above him wins.
        {"gap in the run: ladder up beats the drop",
         {SOLID_ROW, SOLID_ROW, SOLID_ROW, EMPTY_ROW, "222222222222223222222222",
          "H00000000000E03000000000", "222222022222222222222222", EMPTY_ROW},
         ACTION_RIGHT},
        {"ladder up to the hero's row",
         {EMPTY_ROW, EMPTY_ROW, EMPTY_ROW, "0000000H0300000000000000", "222222222322222222222222",
          "222222222322222222222222", "000000000L00000000000000"},
         ACTION_UP},
        {"drops to the hero's row: the nearer one (left)",
         {SOLID_ROW, SOLID_ROW, SOLID_ROW, SOLID_ROW, SOLID_ROW, "00000000000E000000000000",
          "222222202222222222202222", EMPTY_ROW, "H00000000000000000000000"},
         ACTION_LEFT},
        {"drops to the hero's row: the nearer one (right)",
         {SOLID_ROW, SOLID_ROW, SOLID_ROW, SOLID_ROW, SOLID_ROW, "00000000000E000000000000",
          "222202222222222202222222", EMPTY_ROW, "H00000000000000000000000"},
         ACTION_RIGHT},
        {"drops to the hero's row at equal distance: the left one, found first",
         {SOLID_ROW, SOLID_ROW, SOLID_ROW, SOLID_ROW, SOLID_ROW, "00000000000E000000000000",
          "222222202222222022222222", EMPTY_ROW, "H00000000000000000000000"},
         ACTION_LEFT},
        // Hero above and out of reach: the shallower drop wins although farther.
        {"drops below the hero: the highest landing",
         {EMPTY_ROW, EMPTY_ROW, "H00000000000000000000000", SOLID_ROW, SOLID_ROW, SOLID_ROW,
          "0000000000E0000000000000", "222222220222222202222222", "000000000000000020000000",
          EMPTY_ROW, EMPTY_ROW, EMPTY_ROW, EMPTY_ROW},
         ACTION_RIGHT},
        // The ladder ends below the hero's row, which leaves nothing acceptable
        // below; an empty set below must not be offered as a way down.
        {"ladder top below the hero, ladder going on down",
         {EMPTY_ROW, EMPTY_ROW, "H00000000000000000000000", SOLID_ROW, EMPTY_ROW,
          "222222222232222222222222", "0000000000L0000000000000", "222222222232222222222222",
          EMPTY_ROW},
         ACTION_UP},
    };
    for (const DirectionCase& c : cases) {
        EXPECT_EQ(c.expected, direction_for_enemy_1(c.rows)) << c.name;
    }
}

TEST(ChooseDirection, OwnCellGivesNothing) {
    load_enemy_grid({"H00000000000000000000E00"});
    // One character per cell cannot draw two actors in the same place, so the enemy is moved onto
    // the hero's cell after loading.
    place_actor(1, 0, 0);
    EXPECT_EQ(ACTION_NONE, choose_direction(game, actors[1].x, actors[1].y));
}

TEST(ChooseDirection, SideLadderUpToTheHero) {
    // Hero on the floor above; the enemy walks left to the ladder in column 5.
    load_enemy_grid({EMPTY_ROW, "H00000000000000000000000", "222223222222222222222222",
                     "00000300000000E000000000"});
    // The enemy stands in column 14 and the ladder is in column 5, so the way up begins with a
    // walk to the left.
    EXPECT_EQ(ACTION_LEFT, choose_direction(game, actors[1].x, actors[1].y));
}

}  // namespace
