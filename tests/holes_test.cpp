/*
 * Follows dug holes through their whole life, from the dig through opening and refilling to
 * closing, with what they do to enemies on the way. Timer values drive nearly everything: a dig
 * sets holes[0].timer to 1 and each further tick adds one, so the frame counts in the tests are
 * distances between timer values. Some tests dig through the hero's action, while others call
 * start_hole directly to choose the cell and the tick cycle themselves. The grid code, the
 * movement masks, the hole's sprite and the actor map must stay in step with the timer, and the
 * tests compare them at the ticks where they change.
 */
#include "engine/holes.h"

#include <gtest/gtest.h>

#include "engine/enemies.h"
#include "engine/objects.h"
#include "engine/route_finder.h"
#include "engine/tiles.h"
#include "frame/play_sprites.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace test_support;

namespace {

// The hero on a brick floor at row 13, column 5; three bricks of the floor
// hide enemies (columns 10, 12, 14); escape ladders in the top row.
const char* const floor_field[15] = {
    "000000000000000000000066", "000000000000000000000066", "000000000000000000000000",
    "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
    "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
    "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
    "000000000000000000000000", "000009000000000000000000", "1111111111a1a1a111111111",
};

class Holes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        load(floor_field);
    }
    // The hero digs to his lower left: the hole is level cell (14, 4).
    void dig() {
        // The checks here end only this helper when they fail, not the test that called it. On
        // success the timer stands at 1.
        frames(ACTION_DIG_LEFT);
        ASSERT_TRUE(hero().flags & DIGGING);
        ASSERT_EQ(1, holes[0].timer);
    }
    static int hole_cell() { return level_cell(14, 4); }
    // The masks have one entry per level column and one bit per row. The grid has two more columns
    // on the left, hence the 2 taken off the cell's column.
    static bool passable(int cell) { return masks.pass()[cell % GRID_COLUMNS - 2] & (1u << (cell / GRID_COLUMNS)); }
};

// The timer passes 1 (dug), 25 (open), 336 (refill begins) and 360 (closed). The cell is SOLID,
// then HOLE, then BRICK again, and it can be entered from 25 on.
TEST_F(Holes, Timeline) {
    dig();
    const int p = hole_cell();
    EXPECT_EQ(SOLID, play_grid[p]);
    ASSERT_NE(nullptr, frame::play_sprite(HOLE_SPRITE_OWNER));
    // The slot is remembered because the lookup by owner returns null once the hole is open, and
    // the test still has to see that the sprite was hidden.
    frame::SpriteSlot* digging = frame::play_sprite(HOLE_SPRITE_OWNER);
    frame::update_play_sprites(game);
    EXPECT_EQ(63, digging->tile);
    frames(ACTION_NONE, 23);  // timer 24
    frame::update_play_sprites(game);
    EXPECT_EQ(68, digging->tile);
    EXPECT_EQ(SOLID, play_grid[p]);
    EXPECT_FALSE(passable(p));

    frames(ACTION_NONE);  // 25: open
    EXPECT_EQ(HOLE, play_grid[p]);
    EXPECT_TRUE(passable(p));
    EXPECT_EQ(nullptr, frame::play_sprite(HOLE_SPRITE_OWNER));
    EXPECT_FALSE(digging->flags & frame::SPRITE_VISIBLE);

    frames(ACTION_NONE, 311);  // 336: the refill begins, the code stays
    EXPECT_EQ(336, holes[0].timer);
    ASSERT_NE(nullptr, frame::play_sprite(HOLE_SPRITE_OWNER));
    frame::update_play_sprites(game);
    // The refill shows the tiles in falling order, 67 at timer 336 down to 62 at 359, where the
    // dig went up from 63 to 68.
    EXPECT_EQ(67, frame::play_sprite(HOLE_SPRITE_OWNER)->tile);
    EXPECT_EQ(HOLE, play_grid[p]);
    frames(ACTION_NONE, 23);  // 359
    frame::update_play_sprites(game);
    EXPECT_EQ(62, frame::play_sprite(HOLE_SPRITE_OWNER)->tile);
    EXPECT_EQ(HOLE, play_grid[p]);

    frames(ACTION_NONE);  // 360: closed
    EXPECT_EQ(BRICK, play_grid[p]);
    EXPECT_FALSE(passable(p));
    EXPECT_EQ(0, holes[0].timer);
    EXPECT_EQ(nullptr, frame::play_sprite(HOLE_SPRITE_OWNER));
}

// Something entering the cell above the hole cancels the dig up to timer 11 and no longer at 12. A
// cancelled dig puts the brick back, clears the timer and frees the hero.
TEST_F(Holes, DigFailsOnlyInItsFirstElevenTicks) {
    struct Case {
        int ticks_before;  // frames after the dig before the cell above fills
        bool enemy;        // an actor rather than a brick
        bool fails;
    } cases[] = {
        {1, true, true}, {10, true, true}, {10, false, true}, {11, true, false}, {11, false, false},
    };
    for (const Case& c : cases) {
        frame::free_all_sprites();
        load(floor_field);
        dig();
        // The dig left the timer at 1, so this brings it to ticks_before; with 1 no frame is run.
        // The cell is filled then, and the next tick has to notice it.
        frames(ACTION_NONE, c.ticks_before - 1);
        const int above = hole_cell() - GRID_COLUMNS;
        if (c.enemy) {
            actor_map[above] |= 0x40;
        } else {
            play_grid[above] = BRICK;
        }
        frames(ACTION_NONE);  // timer ticks_before + 1
        EXPECT_EQ(c.fails, holes[0].timer == 0) << c.ticks_before;
        EXPECT_EQ(c.fails ? BRICK : SOLID, play_grid[hole_cell()]) << c.ticks_before;
        EXPECT_EQ(!c.fails, (hero().flags & DIGGING) != 0) << c.ticks_before;
    }
}

// Two enemies share one hole when it closes, and only the one with the lower number dies; the
// other stays trapped in the brick.
TEST_F(Holes, ClosingKillsTheLowestNumberedEnemyInside) {
    dig();
    frames(ACTION_NONE, 24);
    const int p = hole_cell();
    ASSERT_EQ(HOLE, play_grid[p]);
    enemy_count = 2;
    enemy_step_index = 1;
    for (int k = 1; k <= 2; ++k) {
        Actor& e = actors[k];
        e = Actor{};
        e.x = cell_position(p).x;
        e.y = cell_position(p).y;
        // Gives 0x40 and 0x20. The actors are built by hand, so their bits have to be entered in
        // the actor map too.
        e.map_bit = static_cast<uint8_t>(0x80 >> k);
        e.flags = TRAPPED;  // held in the hole; they stay put
        e.trap_cell = p;
        actor_map[p] |= e.map_bit;
    }
    // Done at timer 25, after the ticks in which a blocked cell above would cancel the dig.
    play_grid[p - GRID_COLUMNS] = BRICK;  // they cannot climb out
    frames(ACTION_NONE, 335);  // timer 360
    ASSERT_EQ(BRICK, play_grid[p]);
    EXPECT_EQ(DEAD, actors[1].flags);
    EXPECT_EQ(0, actors[1].counter);
    EXPECT_EQ(TRAPPED, actors[2].flags);
    EXPECT_EQ(KILLED_ENEMY, penalty_flags & KILLED_ENEMY);
}

// A kill replaces the trapped state and restarts the counter, but keeps HIDDEN. The penalty is for
// a visible enemy that was still alive.
TEST_F(Holes, KillEnemy) {
    struct Case {
        uint16_t flags;
        int counter;
        uint16_t after;
        int counter_after;
        uint8_t penalty;
    } cases[] = {
        {TRAPPED, 50, DEAD, 0, KILLED_ENEMY},
        {DEAD, 7, DEAD, 7, 0},  // already dead: no second kill
        {TRAPPED | HIDDEN, 50, DEAD | HIDDEN, 0, 0},
    };
    for (const Case& c : cases) {
        penalty_flags = 0;
        Actor e{};
        e.flags = c.flags;
        e.counter = c.counter;
        kill_enemy(game, e);
        EXPECT_EQ(c.after, e.flags);
        EXPECT_EQ(c.counter_after, e.counter);
        EXPECT_EQ(c.penalty, penalty_flags);
    }
}

TEST_F(Holes, HiddenEnemyRelease) {
    const int first = level_cell(14, 10), second = level_cell(14, 12), third = level_cell(14, 14);
    // enemies and hidden_left are the totals expected after this dig, not changes made by it.
    struct Dig {
        int cell;
        int cycle;
        int enemies, hidden_left;
    };
    // A hiding brick dug on an even cycle loses its enemy for good, 3 to 2 to 1, except that the
    // last one is released on any cycle. A release on an odd cycle sets the hidden count to 0 at
    // once, so later digs find nobody.
    struct Case {
        const char* what;
        Dig digs[3];
    } cases[] = {
        {"even cycle removes without release; the last one always comes out",
         {{first, 4, 0, 2}, {second, 6, 0, 1}, {third, 8, 1, 0}}},
        {"odd cycle releases; no second release", {{second, 3, 1, 0}, {first, 5, 1, 0}, {third, 7, 1, 0}}},
        {"an ordinary brick does not count", {{level_cell(14, 8), 3, 0, 3}, {third, 2, 0, 2}, {first, 2, 0, 1}}},
    };
    for (const Case& c : cases) {
        frame::free_all_sprites();
        load(floor_field);
        ASSERT_EQ(3, hidden_count);
        for (const Dig& d : c.digs) {
            tick_cycle = d.cycle;
            start_hole(game, d.cell, report);
            EXPECT_EQ(d.enemies, enemy_count) << c.what;
            EXPECT_EQ(d.hidden_left, hidden_count) << c.what;
        }
    }
    // The released enemy waits in the brick being dug.
    frame::free_all_sprites();
    load(floor_field);
    tick_cycle = 1;
    // Emptied first, so that the sprite change found at the end comes from this dig.
    engine::clear_report(report);
    start_hole(game, second, report);
    ASSERT_EQ(1, enemy_count);
    const Actor& e = actors[1];
    EXPECT_EQ(cell_position(second).x, e.x);
    EXPECT_EQ(cell_position(second).y, e.y);
    EXPECT_EQ(HIDDEN | TRAPPED | CARRYING, e.flags);
    EXPECT_EQ(0x40, e.map_bit);
    EXPECT_EQ(0x40, actor_map[second]);
    EXPECT_EQ(second, e.trap_cell);
    EXPECT_EQ(ACTION_LEFT, e.state);
    EXPECT_EQ(0, enemy_step_index);
    EXPECT_TRUE(reported(Change::SPRITE_ON, 1));
}

// The cycle is odd and the brick hides an enemy, but all six places are taken. The hole still
// starts, and no bit is left in the actor map.
TEST_F(Holes, NoReleaseIntoAFullActorTable) {
    const char* rows[15];
    for (int r = 0; r < 15; ++r) rows[r] = floor_field[r];
    rows[2] = "888888000000000000000000";
    load(rows);
    ASSERT_EQ(6, enemy_count);
    tick_cycle = 1;
    start_hole(game, level_cell(14, 12), report);
    EXPECT_EQ(6, enemy_count);
    EXPECT_EQ(5, enemy_step_index);
    EXPECT_EQ(0, actor_map[level_cell(14, 12)]);
    EXPECT_EQ(HOLE_JUST_DUG, holes[0].timer);
}

// With a released enemy inside, the cell stays SOLID at timer 25, where an ordinary hole turns to
// HOLE.
TEST_F(Holes, ReleasedEnemysHoleOpensSolid) {
    put_hero(level_position(13, 13).x, level_position(13, 13).y);
    tick_cycle = 0;  // the dig tick makes it odd
    frames(ACTION_DIG_LEFT);
    ASSERT_EQ(1, enemy_count);
    frames(ACTION_NONE, 24);
    EXPECT_EQ(25, holes[0].timer);
    EXPECT_EQ(SOLID, play_grid[level_cell(14, 12)]);
    EXPECT_TRUE(actors[1].flags & TRAPPED);
}

// Holes fill the table in order. The 21st start is dropped: it replaces neither the first record
// nor the last.
TEST_F(Holes, TwentyHolesAtMost) {
    for (int column = 0; column < 21; ++column) start_hole(game, level_cell(14, column), report);
    for (const HoleRecord& hole : holes) EXPECT_EQ(HOLE_JUST_DUG, hole.timer);
    EXPECT_EQ(level_cell(14, 19), holes[19].cell);
    EXPECT_EQ(level_cell(14, 0), holes[0].cell);
}

TEST_F(Holes, EscapeLaddersWaitForACarriedObject) {
    const char* rows[15];
    for (int r = 0; r < 15; ++r) rows[r] = floor_field[r];
    rows[13] = "000009700000000000000080";
    rows[12] = "000000000000000000000070";
    load(rows);
    ASSERT_EQ(2, objects_left);
    // The enemy has taken the object above it.
    play_grid[level_cell(12, 23)] = EMPTY;
    actors[1].flags |= CARRYING;
    // The hero takes the object beside him, which lowers the count from 2 to 1. A carried object
    // still counts, so the ladders stay away.
    frames(ACTION_RIGHT, 12);
    ASSERT_EQ(1, objects_left);
    EXPECT_EQ(EMPTY, play_grid[level_cell(0, 22)]);

    kill_enemy(game, actors[1]);
    frames(ACTION_NONE, 3);  // its next step after death drops the load
    EXPECT_EQ(0, objects_left);
    for (int r : {0, 1}) {
        for (int c : {22, 23}) EXPECT_EQ(LADDER, play_grid[level_cell(r, c)]);
    }
    // The mask must follow the grid: the bit for row 1 in column 22 is cleared once the ladder is
    // there.
    EXPECT_FALSE(masks.not_ladder[22] & (1u << 1));
}

}  // namespace
