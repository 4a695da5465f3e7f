/*
 * Checks how enemies are scheduled, walk, carry objects, get trapped in holes, climb out, die and
 * return at the top. A typical test loads a small grid from text rows, adjusts the shared game
 * values for its case, and calls enemy_step for one enemy, which bypasses the tick schedule;
 * enemies_step is used where the schedule itself is tested. Grid, actors, masks and counters are
 * globals that outlive a test, so load() has to come before any other setup. Enemies are numbered
 * from 1 in reading order of the rows, and many expectations rest on a step being 2 pixels.
 */
#include "engine/enemies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "engine/holes.h"
#include "engine/objects.h"
#include "engine/pixel_tables.h"
#include "engine/play_grid.h"
#include "engine/route_finder.h"
#include "engine/tiles.h"
#include "support/test_game.h"
#include "support/enemy_grid_fixture.h"

using namespace engine;
using namespace test_support;
using test_support::cell_at;
using test_support::load_enemy_grid;
using test_support::place_actor;

namespace {

constexpr const char* EMPTY_ROW = "000000000000000000000000";
// In the rows, 0 is empty, 1 brick, 2 solid, 3 a ladder, 6 an escape ladder and 7 an object; E is
// an enemy, L an enemy on a ladder, H the hero and e an open hole.
constexpr const char* SOLID_ROW = "222222222222222222222222";
// Cell size in pixels. An enemy moves 2 pixels a step, so the loops of CELL / 2 = 12 steps take it
// exactly one cell on.
constexpr int CELL = 24;

// Resets the game values an enemy step reads or changes.
void reset_game_values() {
    tick_cycle = 0;
    penalty_flags = 0;
    objects_left = 0;
    flash_cell = NO_CELL;
    // Keeps the layout as loaded. Edits a test later makes to play_grid do not reach this copy,
    // which the escape ladder test depends on.
    for (int i = 0; i < GRID_CELLS; ++i) level_copy[i] = play_grid[i];
}

void load(const std::vector<const char*>& rows) {
    // The grid must be loaded first, because the reset copies it.
    load_enemy_grid(rows);
    reset_game_values();
}

// Traps enemy k in the SOLID cell it stands in, as a fall into a hole does.
void trap(int k, int counter) {
    // Sets the actor's fields only; the caller still has to make the cell SOLID in play_grid. The
    // trap cell is taken from the current position, so the enemy must already be in place.
    Actor& e = actors[k];
    e.flags |= TRAPPED;
    e.counter = counter;
    e.trap_cell = cell_of(e.x, e.y);
}

void kill(int k) {
    // Other flags such as CARRYING and HIDDEN survive, since what happens to a dead enemy depends
    // on them.
    actors[k].flags = static_cast<uint16_t>((actors[k].flags | DEAD) & ~TRAPPED);
    // 0 makes the next enemy_step look for a place to return; from 1 on the counter measures the
    // wait there.
    actors[k].counter = 0;
}

TEST(EnemyStepTable, EveryEnemyMovesOnTwoTicksOfThreeAndAtMostFourAtOnce) {
    for (int count = 1; count <= 6; ++count) {
        int moves[6] = {};
        for (int phase = 0; phase < 3; ++phase) {
            // Each phase has a block of 8 entries and the enemy count picks one in it: 3 enemies
            // in phase 1 use entry 8 + 3 - 1 = 10. Bit i stands for enemy i + 1.
            const int entry = enemy_step_table[ENEMY_STEP_PHASE_STRIDE * phase + count - 1];
            EXPECT_EQ(0, entry >> count) << "count " << count << " phase " << phase;
            // With 6 enemies the two rules leave no slack: 6 * 2 = 12 moves over 3 phases is
            // exactly 4 per tick.
            EXPECT_LE(std::popcount(static_cast<unsigned>(entry)), 4);
            for (int i = 0; i < count; ++i) moves[i] += (entry >> i) & 1;
        }
        for (int i = 0; i < count; ++i) EXPECT_EQ(2, moves[i]) << "count " << count << " enemy " << i + 1;
    }
    // Counts stop at 6, so the last two entries of each block of 8 are never selected and stay 0.
    for (int unused : {6, 7, 14, 15, 22, 23}) EXPECT_EQ(0, enemy_step_table[unused]);
}

TEST(EnemiesStep, OneEnemyRestsEveryThirdTickStartingWithTheFirst) {
    load({"E0000000000000000000000H"});
    // With one enemy the index is 8 times the phase. The phases run 2, 1, 0 and wrap around, and
    // the entry of phase 2 is the resting one.
    const int expected_index[] = {16, 8, 0, 16, 8, 0};
    const bool expected_moved[] = {false, true, true, false, true, true};
    for (int tick = 0; tick < 6; ++tick) {
        const int x = actors[1].x;
        enemies_step(game, report);
        EXPECT_EQ(expected_moved[tick], actors[1].x != x) << "tick " << tick;
        EXPECT_EQ(expected_index[tick], enemy_step_index) << "tick " << tick;
    }
}

TEST(EnemiesStep, RebuildsStaleHeroMasksFirstEvenWithoutEnemies) {
    load({"H00000000000000000000000", EMPTY_ROW});
    // Moves the hero without updating the masks, which is the situation the stale flag announces.
    actors[HERO].y += CELL;  // the hero has dropped a row
    masks.hero_masks_stale = true;
    enemies_step(game, report);
    EXPECT_FALSE(masks.hero_masks_stale);
    // Row r has bit r + 1 in these masks, so a hero in row 1 gives bits 0 to 2.
    EXPECT_EQ(0x7u, masks.hero_rows_up);
    EXPECT_EQ(-1, enemy_step_index);  // no enemy: the schedule does not advance
}

TEST(EnemyStep, TwoEnemiesInOneCellOnlyTheHigherNumberedStepsSideways) {
    load({"00000E0000000000E000000H"});
    // Puts enemy 2 into enemy 1's cell; the hero on the far right draws both the same way.
    place_actor(2, 0, 5);
    const int x1 = actors[1].x;
    const int x2 = actors[2].x;
    enemy_step(game, 1, report);
    EXPECT_EQ(x1, actors[1].x);
    enemy_step(game, 2, report);
    EXPECT_EQ(x2 + 2, actors[2].x);
    // Once enemy 2's centre is in the next cell, enemy 1 still waits for it to
    // leave the cell its right probe looks into.
    for (int i = 0; i < 6; ++i) enemy_step(game, 2, report);
    // Enemy 2 has now gone 7 * 2 = 14 pixels, more than half a cell.
    enemy_step(game, 1, report);
    EXPECT_EQ(x1, actors[1].x);
}

TEST(EnemyStep, TwoEnemiesInOneCellBothClimb) {
    load({"H00000000000000000000000", "222223222222222222222222", "22222L222222222222222222",
          "00000L000000000000000000"});
    // Enemy 2 was loaded one row lower. Unlike the sideways case above, sharing a cell must not
    // hold up either of them on a ladder.
    place_actor(2, 2, 5);  // both on the ladder in row 2
    const int y1 = actors[1].y;
    const int y2 = actors[2].y;
    enemy_step(game, 1, report);
    enemy_step(game, 2, report);
    EXPECT_EQ(y1 - 2, actors[1].y);
    EXPECT_EQ(y2 - 2, actors[2].y);
}

struct ProbeCase {
    const char* name;
    const char* row;
    // Number of the enemy that is stepped; the other actors stand still.
    int walker;
    bool moves;
};

TEST(EnemyStep, SideProbeIsTheOwnCellToTheLeftAndTheNextCellToTheRight) {
    const ProbeCase cases[] = {
        // Enemy 2 walks left; enemy 1 is put in the cell on its left.
        {"left, neighbour on the left", "H000E0E00000000000000000", 2, true},
        {"right, neighbour on the right", "0000EE00000000000000000H", 1, false},
        {"right, hero on the right", "0000EH000000000000000000", 1, true},
    };
    for (const ProbeCase& c : cases) {
        load({c.row});
        // Enemy 1 was loaded in column 4 and moves to column 5, right beside enemy 2 in column 6.
        // A leftward step probes enemy 2's own cell and so does not notice it.
        if (c.walker == 2) place_actor(1, 0, 5);
        const int x = actors[c.walker].x;
        enemy_step(game, c.walker, report);
        EXPECT_EQ(c.moves, actors[c.walker].x != x) << c.name;
    }
}

TEST(EnemyStep, FlashingObjectIsNeverPickedUpWhileItFlashes) {
    for (bool flashing : {true, false}) {
        load({"E7000000000000000000000H"});
        const int object = cell_at(0, 1);
        flash_cell = flashing ? object : NO_CELL;
        // The carry timer is taken from tick_cycle at the pickup, hence the 9 expected below.
        tick_cycle = 9;
        for (int i = 0; i < CELL / 2; ++i) enemy_step(game, 1, report);
        // Makes sure the enemy really reached the object's cell; otherwise an untouched object
        // would prove nothing.
        ASSERT_EQ(object, cell_of(actors[1].x, actors[1].y));
        EXPECT_EQ(flashing ? OBJECT : EMPTY, play_grid[object]) << "flashing " << flashing;
        EXPECT_EQ(!flashing, (actors[1].flags & CARRYING) != 0) << "flashing " << flashing;
        if (!flashing) {
            EXPECT_EQ(9, actors[1].carry_timer);
        }
    }
}

TEST(EnemyStep, HiddenEnemyPicksNothingUp) {
    load({"E7000000000000000000000H"});
    // Assigning rather than adding the flag leaves CARRYING clear, so the check below can detect a
    // pickup.
    actors[1].flags = HIDDEN;
    for (int i = 0; i < CELL / 2; ++i) enemy_step(game, 1, report);
    EXPECT_EQ(OBJECT, play_grid[cell_at(0, 1)]);
    EXPECT_EQ(0, actors[1].flags & CARRYING);
}

TEST(EnemyStep, CarriedObjectIsPutDownWhenTheTimerRunsOutOnGround) {
    struct Case {
        // Counts cells, not steps: the twelve steps of the loop lower it by one.
        int carry_timer;
        const char* floor;
        bool dropped;
    } const cases[] = {
        {1, "212222222222222222222222", true},   // on a brick, timer down to 0
        {2, "212222222222222222222222", false},  // one more cell to walk
        {0, "232222222222222222222222", true},   // on top of a ladder
    };
    for (const Case& c : cases) {
        load({"H0E000000000000000000000", c.floor});
        actors[1].flags = CARRYING;
        actors[1].carry_timer = static_cast<uint8_t>(c.carry_timer);
        for (int i = 0; i < CELL / 2; ++i) enemy_step(game, 1, report);
        ASSERT_EQ(cell_at(0, 1), cell_of(actors[1].x, actors[1].y));
        EXPECT_EQ(c.dropped ? OBJECT : EMPTY, play_grid[cell_at(0, 1)]) << c.carry_timer;
        EXPECT_EQ(!c.dropped, (actors[1].flags & CARRYING) != 0) << c.carry_timer;
        // A timer already at 0 must stay there and not go below it.
        EXPECT_EQ(std::max(c.carry_timer - 1, 0), actors[1].carry_timer);
    }
}

// Row 3 is the floor with an open hole in column 10; the enemy stands above it
// and the hero further left on the same floor.
const std::vector<const char*> HOLE_LEVEL = {
    SOLID_ROW, EMPTY_ROW, "H000000000E0000000000000", "2222222222e2222222222222"};

TEST(EnemyStep, FallsIntoAHoleStays110StepsThenClimbsOutAndLeaves) {
    load(HOLE_LEVEL);
    const int hole = cell_at(3, 10);
    // Marks the hole as passable, so that there is a set bit for the trapping to clear.
    set_pass_bit(game, hole);
    Actor& e = actors[1];
    const int x0 = e.x;
    const int y0 = e.y;

    // Twelve steps of falling bring the enemy one row down, and the last of them traps it.
    for (int i = 0; i < CELL / 2; ++i) enemy_step(game, 1, report);
    ASSERT_TRUE(e.flags & TRAPPED);
    EXPECT_EQ(hole, e.trap_cell);
    // While it holds an enemy, the hole is SOLID in the grid and its pass bit is cleared; both are
    // undone when the enemy is free.
    EXPECT_EQ(SOLID, play_grid[hole]);
    EXPECT_EQ(0, masks.pass()[10] & (1 << 4));
    EXPECT_EQ(TRAPPED_ENEMY, penalty_flags);
    // Enemy 1's bit in the map is the one just below the hero's.
    EXPECT_EQ(HERO_MAP_BIT >> 1, actor_map[hole]);
    EXPECT_EQ(0, e.counter);

    // The counter was 0 after the fall, so these steps bring it to 110 without any movement.
    for (int i = 0; i < 110; ++i) enemy_step(game, 1, report);
    EXPECT_EQ(y0 + CELL, e.y);
    enemy_step(game, 1, report);  // step 111: the climb begins
    EXPECT_EQ(y0 + CELL - 2, e.y);
    // Steps 111 to 122 are twelve climbing steps of 2 pixels, which is the full cell back up to
    // y0.
    for (int i = 112; i <= 122; ++i) enemy_step(game, 1, report);
    EXPECT_EQ(y0, e.y);
    EXPECT_TRUE(e.flags & TRAPPED);
    // Steps 123..129 follow the route without a support test or vertical pull.
    for (int i = 123; i <= 129; ++i) enemy_step(game, 1, report);
    // Seven steps of 2 pixels. The enemy's centre has left the hole's column by the time the hole
    // opens again, so it does not drop straight back in.
    EXPECT_EQ(x0 - 14, e.x);
    EXPECT_TRUE(e.flags & TRAPPED);
    enemy_step(game, 1, report);  // step 130: free, the hole is open again, and it walks on
    EXPECT_FALSE(e.flags & TRAPPED);
    EXPECT_EQ(HOLE, play_grid[hole]);
    EXPECT_NE(0, masks.pass()[10] & (1 << 4));
    EXPECT_EQ(x0 - 16, e.x);
}

TEST(EnemyStep, ClimbOutWaitsWithoutCountingWhileTheCellAboveIsTaken) {
    struct Case {
        const char* name;
        bool brick;
        bool enemy;
    } const cases[] = {{"brick above", true, false}, {"enemy above", false, true}};
    for (const Case& c : cases) {
        // Enemy 2 is in the hole; enemy 1 walks the floor far to the right.
        load({SOLID_ROW, EMPTY_ROW, "H000000000000000000000E0", "2222222222E2222222222222"});
        const int above = cell_at(2, 10);
        // trap() leaves the grid alone, so the occupied hole is made SOLID here.
        play_grid[cell_at(3, 10)] = SOLID;
        if (c.brick) play_grid[above] = BRICK;
        if (c.enemy) place_actor(1, 2, 10);
        // 110 is the last waiting value; with the way free, the very next step would climb.
        trap(2, 110);
        const int y = actors[2].y;
        for (int i = 0; i < 5; ++i) enemy_step(game, 2, report);
        EXPECT_EQ(110, actors[2].counter) << c.name;
        EXPECT_EQ(y, actors[2].y) << c.name;

        // Removes both obstacles whichever case is running. The climb then starts with the next
        // step, because the counter was held at 110 and not reset.
        play_grid[above] = EMPTY;
        place_actor(1, 2, 20);
        enemy_step(game, 2, report);
        EXPECT_EQ(111, actors[2].counter) << c.name;
        EXPECT_EQ(y - 2, actors[2].y) << c.name;
    }
}

TEST(EnemyStep, ClimbOutWaitsWhileNoRouteLeadsOnFromAbove) {
    // The hero is in the hole's column straight above: nothing to gain up
    // there unless the hero stands in that very cell.
    load({SOLID_ROW, EMPTY_ROW, "2222222222H2222222222222", "2222222222E2222222222222"});
    play_grid[cell_at(3, 10)] = SOLID;
    // Writing play_grid directly does not touch the masks that route finding reads, so they are
    // rebuilt by hand.
    rebuild_column_masks(game);
    rebuild_hero_masks(game);
    trap(1, 110);
    enemy_step(game, 1, report);
    EXPECT_EQ(111, actors[1].counter);  // the hero is in the cell above: it climbs

    place_actor(HERO, 1, 10);  // hero straight above, out of the cell
    rebuild_hero_masks(game);
    actors[1].counter = 110;
    // Read only now, because the step above may already have raised the enemy.
    const int y = actors[1].y;
    enemy_step(game, 1, report);
    EXPECT_EQ(110, actors[1].counter);
    EXPECT_EQ(y, actors[1].y);
}

TEST(EnemyStep, CaughtCarryingLeavesItsLoadAboveTheHoleOrLosesIt) {
    struct Case {
        const char* name;
        uint16_t flags;
        int above;  // code put in the cell above the hole once the enemy is in
        int left_above;
        // Starts at 2 and drops only when an ordinary enemy has no room for its load. What a
        // hidden enemy carries turns into a BONUS and is not counted.
        int objects_after;
    } const cases[] = {
        {"ordinary, room above", CARRYING, EMPTY, OBJECT, 2},
        {"ordinary, object above", CARRYING, OBJECT, OBJECT, 1},
        {"hidden, room above", CARRYING | HIDDEN, EMPTY, BONUS, 2},
        {"hidden, object above", CARRYING | HIDDEN, OBJECT, OBJECT, 2},
    };
    for (const Case& c : cases) {
        load(HOLE_LEVEL);
        objects_left = 2;
        const int hole = cell_at(3, 10);
        const int above = cell_at(2, 10);
        actors[1].flags = c.flags;
        // Eleven steps leave the enemy 2 pixels short of the trap. The cell above is set just
        // before the twelfth, which is the one that puts down the load.
        for (int i = 0; i < CELL / 2 - 1; ++i) enemy_step(game, 1, report);
        play_grid[above] = static_cast<uint8_t>(c.above);
        enemy_step(game, 1, report);
        ASSERT_TRUE(actors[1].flags & TRAPPED) << c.name;
        EXPECT_EQ(0, actors[1].flags & CARRYING) << c.name;
        EXPECT_EQ(c.left_above, play_grid[above]) << c.name;
        EXPECT_EQ(c.objects_after, objects_left) << c.name;
        EXPECT_EQ((c.flags & HIDDEN) ? 0 : TRAPPED_ENEMY, penalty_flags) << c.name;
        EXPECT_EQ(SOLID, play_grid[hole]) << c.name;
    }
}

TEST(EnemyStep, HiddenEnemyWithoutLoadNeverClimbsOutAndVanishesWithItsBonus) {
    load(HOLE_LEVEL);
    actors[1].flags = CARRYING | HIDDEN;
    // Chosen so that the removal can be seen in the index: 8 * 2 + 1 - 1 = 16 becomes 15, the same
    // phase with one enemy fewer.
    enemy_step_index = 16;  // phase 2, one enemy
    for (int i = 0; i < CELL / 2; ++i) enemy_step(game, 1, report);
    const int hole = cell_at(3, 10);
    const int above = cell_at(2, 10);
    ASSERT_EQ(BONUS, play_grid[above]);
    const int y = actors[1].y;
    // An ordinary enemy would be out after 130 steps; this one's counter does not even start.
    for (int i = 0; i < 200; ++i) enemy_step(game, 1, report);
    EXPECT_EQ(0, actors[1].counter);
    EXPECT_EQ(y, actors[1].y);

    kill(1);
    // Empties the report so that the SPRITE_OFF found below comes from the next step.
    engine::clear_report(report);
    enemy_step(game, 1, report);
    EXPECT_EQ(0, enemy_count);
    EXPECT_EQ(15, enemy_step_index);
    EXPECT_EQ(EMPTY, play_grid[above]);
    EXPECT_EQ(0, actor_map[hole]);
    EXPECT_TRUE(reported(Change::SPRITE_OFF, 1));  // its sprite goes
}

TEST(EnemyStep, DeadEnemyComesBackAtTheTopFromColumnTickCycle) {
    struct Case {
        int tick_cycle;
        const char* top;
        int column;
    } const cases[] = {
        {20, "110111111111111111111111", 2},   // wraps from column 23 to 0
        {20, "002111111111111111111011", 21},
        {5, "000000000000000000000000", 5},
    };
    // The search starts at column tick_cycle and goes right. In the first case it passes 20 to 23,
    // wraps, and finds column 2; in the second it takes 21 although 0 and 1 are empty too.
    for (const Case& c : cases) {
        load({c.top, SOLID_ROW, "H000000000E0000000000000", SOLID_ROW});
        tick_cycle = c.tick_cycle;
        kill(1);
        // Remembered because the return must also clear the enemy's bit in the cell where it died.
        const int died_in = cell_of(actors[1].x, actors[1].y);
        enemy_step(game, 1, report);
        const int cell = cell_at(0, c.column);
        EXPECT_EQ(cell, cell_of(actors[1].x, actors[1].y)) << c.top;
        EXPECT_EQ(cell_position(cell).y, actors[1].y) << c.top;
        EXPECT_EQ(1, actors[1].counter) << c.top;
        EXPECT_EQ(HERO_MAP_BIT >> 1, actor_map[cell]) << c.top;
        EXPECT_EQ(0, actor_map[died_in]) << c.top;
    }
}

TEST(EnemyStep, DeadEnemyWaitsTwentyStepsAfterTheRespawnThenMovesAtOnce) {
    load({"000000000000000000000000", "H000000000E0000000000000", SOLID_ROW});
    kill(1);
    engine::clear_report(report);
    enemy_step(game, 1, report);
    const int x = actors[1].x;
    const int y = actors[1].y;
    // The return left the counter at 1, so these 19 steps raise it to 20 while the enemy stays
    // dead and still.
    for (int i = 0; i < 19; ++i) enemy_step(game, 1, report);
    EXPECT_TRUE(actors[1].flags & DEAD);
    EXPECT_EQ(x, actors[1].x);
    EXPECT_EQ(y, actors[1].y);
    enemy_step(game, 1, report);  // old counter 20
    EXPECT_FALSE(actors[1].flags & DEAD);
    EXPECT_EQ(y + 2, actors[1].y);  // nothing holds it in the empty top row
}

TEST(EnemyStep, DeadEnemyWithNoEmptyTopCellStaysDeadAndTriesAgain) {
    load({"111111111111111111111111", SOLID_ROW, "H000000000E0000000000000", SOLID_ROW});
    kill(1);
    const int x = actors[1].x;
    const int y = actors[1].y;
    enemy_step(game, 1, report);
    EXPECT_TRUE(actors[1].flags & DEAD);
    // Staying at 0 is what makes the following step search again instead of starting the wait.
    EXPECT_EQ(0, actors[1].counter);
    EXPECT_EQ(x, actors[1].x);
    EXPECT_EQ(y, actors[1].y);

    play_grid[cell_at(0, 7)] = EMPTY;
    enemy_step(game, 1, report);
    EXPECT_EQ(1, actors[1].counter);
    EXPECT_EQ(cell_at(0, 7), cell_of(actors[1].x, actors[1].y));
}

TEST(EnemyStep, KilledCarryingLosesTheObjectAndTheLastOneRevealsTheEscapeLadders) {
    load({"600000000000000000000000", EMPTY_ROW, "H000000000E0000000000000", SOLID_ROW});
    // the escape ladder was hidden at preparation
    play_grid[cell_at(0, 0)] = EMPTY;
    // The lost load is the last object, so the count reaches 0 and the escape ladder appears. Its
    // place is still recorded in level_copy, which load() filled before the cell was emptied.
    objects_left = 1;
    actors[1].flags = CARRYING;
    kill(1);
    engine::clear_report(report);
    enemy_step(game, 1, report);
    EXPECT_EQ(0, objects_left);
    EXPECT_EQ(0, actors[1].flags & CARRYING);
    EXPECT_EQ(LADDER, play_grid[cell_at(0, 0)]);
}

// A real hole dug under row 2, column 10; the enemy waits at column 20 until
// the hole is open, then stands above it and falls in.
void catch_in_dug_hole(uint16_t flags) {
    load({EMPTY_ROW, EMPTY_ROW, "H000000000000000000000E0", SOLID_ROW});
    // Drops holes left over from earlier tests, so that the new one takes slot 0, the slot
    // close_holes() watches.
    free_holes(game);
    actors[1].flags = flags;
    start_hole(game, cell_at(3, 10), report);
    // Only the hole advances here; the enemy is not stepped and so cannot wander off before it is
    // placed above the opening.
    for (int tick = 0; tick < HOLE_OPENS; ++tick) holes_step(game, report);
    place_actor(1, 2, 10);
    for (int i = 0; i < CELL / 2; ++i) enemy_step(game, 1, report);
}

// Expects the hole in slot 0 and runs until its timer reaches 0; a timer that never got there
// would loop forever.
void close_holes() {
    while (holes[0].timer != 0) holes_step(game, report);
}

TEST(EnemyStep, HoleClosingBeforeTheClimbKillsAndTheEnemyComesBackAtTheTop) {
    catch_in_dug_hole(0);
    ASSERT_TRUE(actors[1].flags & TRAPPED);
    // Fewer than the 110 waiting steps, so the enemy is still at the bottom when the hole closes.
    for (int i = 0; i < 100; ++i) enemy_step(game, 1, report);
    close_holes();
    EXPECT_TRUE(actors[1].flags & DEAD);
    // The flags add up: one from the fall, the other from the closing hole.
    EXPECT_EQ(TRAPPED_ENEMY | KILLED_ENEMY, penalty_flags);
    EXPECT_EQ(BRICK, play_grid[cell_at(3, 10)]);
    enemy_step(game, 1, report);
    // tick_cycle is 0 after load(), so the search begins and succeeds at column 0.
    EXPECT_EQ(cell_at(0, 0), cell_of(actors[1].x, actors[1].y));
    EXPECT_EQ(1, enemy_count);
}

TEST(EnemyStep, HiddenEnemyAndItsBonusVanishTogetherWhenTheHoleCloses) {
    catch_in_dug_hole(HIDDEN | CARRYING);
    const int above = cell_at(2, 10);
    ASSERT_EQ(BONUS, play_grid[above]);
    close_holes();
    // Neither trapping nor killing a hidden enemy counts.
    EXPECT_EQ(0, penalty_flags);
    enemy_step(game, 1, report);
    EXPECT_EQ(0, enemy_count);
    EXPECT_EQ(EMPTY, play_grid[above]);
}

TEST(EnemyFrame, SharesTheHeroLayoutOnItsOwnArtwork) {
    struct Case {
        uint8_t state;
        uint16_t flags;
        int code;
        uint8_t anim;
        // Each pose has a block of 12 frames, and anim advances it every second count: 23 gives 23
        // / 2 = 11, the last frame of the block.
        int frame;
    } const cases[] = {
        {ACTION_LEFT, 0, EMPTY, 5, 12 + 2},
        {ACTION_RIGHT, 0, EMPTY, 0, 24},
        {ACTION_LEFT, 0, BAR, 23, 36 + 11},
        {ACTION_RIGHT, 0, BAR, 2, 48 + 1},
        {ACTION_DOWN, FALLING, EMPTY, 0, 60},
        {ACTION_DOWN, 0, LADDER, 0, 72},
        {ACTION_UP, 0, LADDER, 4, 72 + 2},
    };
    for (const Case& c : cases) {
        load({"E0000000000000000000000H"});
        // The cell the enemy stands in helps to choose the pose: the same ACTION_LEFT starts at 12
        // on an empty cell and at 36 on a bar.
        play_grid[cell_at(0, 0)] = static_cast<uint8_t>(c.code);
        actors[1].state = c.state;
        actors[1].flags = c.flags;
        actors[1].anim = c.anim;
        EXPECT_EQ(c.frame, enemy_frame(game, actors[1])) << int(c.state) << " " << c.code;
        EXPECT_EQ(192, enemy_frame_base(actors[1]));
    }
    actors[1].flags = HIDDEN;
    // The pose frames above are relative to this base, so a hidden enemy uses the same layout 96
    // frames further on.
    EXPECT_EQ(288, enemy_frame_base(actors[1]));
}

}  // namespace
