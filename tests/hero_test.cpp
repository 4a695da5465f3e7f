/*
 * Runs the hero's tick on small fields and checks where he ends up, what he may do and what he
 * earns. A typical test loads a field, changes cells or actors directly in the engine's state,
 * passes an action to frames() for a number of ticks, and reads back the hero's fields, the grid,
 * the holes or the score. That state lasts from one call of frames() to the next, so the steps of
 * a test build on each other. A loop over cases therefore has to reload or reset whatever the last
 * case changed.
 */
#include "engine/hero.h"

#include <gtest/gtest.h>

#include "engine/holes.h"
#include "engine/objects.h"
#include "engine/route_finder.h"
#include "engine/tiles.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace test_support;

namespace {

// An open field on a brick floor (level row 14); the hero starts at row 13, column 2.
const FieldRows open_field = floor_field("009000000000000000000000", "111111111111111111111111");

class Hero : public EngineTest {
protected:
    // Loads the open field as a default; a test that needs other rows loads again over it.
    void SetUp() override {
        EngineTest::SetUp();
        load(open_field);
    }
    // Writes the code straight into the grid and nothing else. An object placed this way is not
    // counted, so tests that depend on objects_left assign it themselves.
    static void set(int row, int column, int code) { play_grid[level_cell(row, column)] = static_cast<uint8_t>(code); }
    // dy shifts him off the cell's own position in pixels: positive is lower, negative higher.
    static void put_at(int row, int column, int dy = 0) {
        const Position p = level_position(row, column);
        put_hero(p.x, p.y + dy);
    }
};

TEST_F(Hero, HangsOnABarOnlyWhenAligned) {
    set(5, 5, BAR);
    const Position bar = level_position(5, 5);

    put_at(5, 5);
    frames(ACTION_NONE, 3);
    EXPECT_EQ(bar.y, hero().y);
    EXPECT_FALSE(hero().flags & FALLING);

    put_at(5, 5, 2);  // 2 pixels lower: falls on
    frames(ACTION_NONE);
    EXPECT_EQ(bar.y + 4, hero().y);
    EXPECT_TRUE(hero().flags & FALLING);

    // He falls 2 pixels a tick, so the catch relies on a start that is an even number of pixels
    // above the bar.
    put_at(4, 5, 4);  // falling onto the bar's row: caught once a tick ends aligned there
    frames(ACTION_NONE, 12);
    EXPECT_EQ(bar.y, hero().y);
    EXPECT_FALSE(hero().flags & FALLING);

    frames(ACTION_DOWN);  // down lets go
    EXPECT_EQ(bar.y + 2, hero().y);
    EXPECT_TRUE(hero().flags & FALLING);
}

// The column under the hero is ladder, false brick, empty cell, floor. Standing on the ladder
// needs no support, but once his centre has left it for the false brick nothing holds him.
TEST_F(Hero, LadderHoldsWithoutGroundAndDownEntersATrapBrick) {
    set(11, 5, LADDER);
    set(12, 5, TRAP_BRICK);
    set(13, 5, EMPTY);
    const Position ladder = level_position(11, 5);
    put_at(11, 5);
    frames(ACTION_NONE, 5);
    EXPECT_EQ(ladder.y, hero().y);

    frames(ACTION_DOWN, 6);  // his centre is in the false brick now
    EXPECT_EQ(ladder.y + 12, hero().y);
    frames(ACTION_NONE);
    EXPECT_TRUE(hero().flags & FALLING);
    frames(ACTION_NONE, 60);  // through the false brick down to the floor
    EXPECT_EQ(level_position(13, 5).y, hero().y);
    EXPECT_EQ(0, hero_died);
}

TEST_F(Hero, WalkingIntoAWallIsRefused) {
    struct Case {
        int code;
    } cases[] = {{BRICK}, {SOLID}, {BORDER}, {EMPTY}};
    for (const Case& c : cases) {
        set(13, 0, c.code);
        put_at(13, 1);
        // These starting values tell the outcomes apart: a step taken raises anim from 5 to 6 and
        // turns state to the left, a refused one resets anim to 0 and leaves state facing right.
        hero().anim = 5;
        hero().state = ACTION_RIGHT;
        const int x = hero().x;
        frames(ACTION_LEFT);
        if (c.code == EMPTY) {
            EXPECT_EQ(x - 2, hero().x);
            EXPECT_EQ(6, hero().anim);
            EXPECT_EQ(ACTION_LEFT, hero().state);
        } else {
            EXPECT_EQ(x, hero().x) << c.code;
            EXPECT_EQ(0, hero().anim) << c.code;
            EXPECT_EQ(ACTION_RIGHT, hero().state) << c.code;
        }
    }
}

// The hero stands at column 5 and digs to the left, so side is the cell next to him and target the
// floor cell below that one. A dig that succeeds turns the target SOLID in the same tick; a
// refusal leaves the target and his state as they were.
TEST_F(Hero, DigRefusals) {
    struct Case {
        const char* what;
        int side, target;
        bool enemy_beside, falling, digs;
    } cases[] = {
        {"brick below an empty cell", EMPTY, BRICK, false, false, true},
        {"beside an open hole", HOLE, BRICK, false, false, true},
        {"object beside", OBJECT, BRICK, false, false, false},
        {"solid below", EMPTY, SOLID, false, false, false},
        {"false brick below", EMPTY, TRAP_BRICK, false, false, false},
        {"hole below", EMPTY, HOLE, false, false, false},
        {"enemy beside", EMPTY, BRICK, true, false, false},
        {"while falling", EMPTY, BRICK, false, true, false},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh field, because a successful dig leaves a running timer in
        // holes[0] and a SOLID cell that the next case would read.
        load(open_field);
        set(13, 4, c.side);
        set(14, 4, c.target);
        put_at(13, 5, c.falling ? -4 : 0);
        // Raising him 4 pixels is not enough by itself; the floor under him goes too, so that he
        // has nothing to land on.
        if (c.falling) set(14, 5, EMPTY);
        // 0x40 is the map bit of enemy 1 (0x80 >> 1). The bit alone stands for an enemy here,
        // without an actor behind it.
        if (c.enemy_beside) actor_map[level_cell(13, 4)] |= 0x40;
        frames(ACTION_DIG_LEFT);
        EXPECT_EQ(c.digs, (hero().flags & DIGGING) != 0) << c.what;
        EXPECT_EQ(c.digs, holes[0].timer != 0) << c.what;
        EXPECT_EQ(c.digs ? SOLID : c.target, play_grid[level_cell(14, 4)]) << c.what;
        EXPECT_EQ(c.digs ? ACTION_DIG_LEFT : ACTION_RIGHT, hero().state) << c.what;
    }
}

TEST_F(Hero, DigFreezesForTwentyFourTicks) {
    put_at(13, 5);
    hero().x += 4;  // off the lattice: the dig slides him back
    frames(ACTION_DIG_LEFT);
    ASSERT_TRUE(hero().flags & DIGGING);
    // The dig tick and these 23 make 24 ticks in which ACTION_RIGHT is ignored; the next tick ends
    // the dig and already moves him 2 pixels.
    frames(ACTION_RIGHT, 23);
    EXPECT_EQ(level_position(13, 5).x, hero().x);
    EXPECT_TRUE(hero().flags & DIGGING);
    EXPECT_EQ(ACTION_LEFT, hero().state);  // the dig animation ran its 12 frames
    frames(ACTION_RIGHT);
    EXPECT_FALSE(hero().flags & DIGGING);
    EXPECT_EQ(level_position(13, 5).x + 2, hero().x);  // moves on the 24th tick
}

// In the first row he meets the flashing object first: 8000, then 250 for the plain one. In the
// second he meets the plain one first, which ends the flashing, so the other brings only 250 as
// well and the total is 500.
TEST_F(Hero, FlashingObjectIsWorth8000OnlyFirst) {
    struct Case {
        const char* row;
        int after_first, after_second;
    } cases[] = {
        {"0090b07000000000000000000", 8000, 8250},
        {"009070b000000000000000000", 250, 500},
    };
    for (const Case& c : cases) {
        const char* rows[15];
        for (int r = 0; r < 15; ++r) rows[r] = open_field[r];
        rows[13] = c.row;
        frame::free_all_sprites();
        load(rows);
        ASSERT_EQ(level_cell(13, 4 + (c.after_first == 250 ? 2 : 0)), flash_cell);
        frame::SpriteSlot* sprite = frame::play_sprite(FLASH_SPRITE_OWNER);
        ASSERT_NE(nullptr, sprite);
        // 24 ticks of 2 pixels are 48 pixels, enough to reach the first object but not the second.
        frames(ACTION_RIGHT, 24);
        EXPECT_EQ(c.after_first, score);
        EXPECT_EQ(NO_CELL, flash_cell);
        EXPECT_FALSE(sprite->flags & frame::SPRITE_VISIBLE);
        frames(ACTION_RIGHT, 24);
        EXPECT_EQ(c.after_second, score);
        EXPECT_EQ(0, objects_left);
    }
}

TEST_F(Hero, PickUpNeedsAlignment) {
    set(13, 6, OBJECT);
    set(13, 7, BONUS);
    // One object is counted, not the bonus. The count must end at 0, which shows that the bonus
    // adds 10000 without lowering it.
    objects_left = 1;
    put_at(13, 6, 2);  // held up by the floor, 2 pixels off the lattice
    frames(ACTION_NONE);
    EXPECT_EQ(OBJECT, play_grid[level_cell(13, 6)]);
    put_at(13, 6);
    frames(ACTION_NONE);
    EXPECT_EQ(EMPTY, play_grid[level_cell(13, 6)]);
    EXPECT_EQ(250, score);
    put_at(13, 7);
    frames(ACTION_NONE);
    EXPECT_EQ(10250, score);
    EXPECT_EQ(0, objects_left);
}

TEST_F(Hero, ExitOnlyWithoutObjectsLeft) {
    for (int r = 0; r < 14; ++r) set(r, 5, LADDER);
    set(10, 10, OBJECT);
    objects_left = 1;
    // He is already at the top of the ladder, so going up can only be an exit or a refusal; his y
    // stays 60 in both. The reset of anim is what marks the refusal.
    put_at(0, 5);
    hero().anim = 3;
    frames(ACTION_UP);
    EXPECT_EQ(0, level_passed);
    EXPECT_EQ(60, hero().y);
    EXPECT_EQ(0, hero().anim);

    objects_left = 0;
    hero().anim = 3;
    frames(ACTION_UP);
    EXPECT_EQ(1, level_passed);
    EXPECT_EQ(60, hero().y);
    EXPECT_EQ(3, hero().anim);  // the step ended before the animation
}

TEST_F(Hero, EnemySteppingInKillsEvenWhileDigging) {
    const char* rows[15];
    for (int r = 0; r < 15; ++r) rows[r] = open_field[r];
    rows[13] = "000000000098000000000000";
    load(rows);
    frames(ACTION_DIG_LEFT);
    ASSERT_TRUE(hero().flags & DIGGING);
    int ticks = 1;
    // The bound keeps the loop inside the 24 ticks of the dig, so the death has to come while he
    // is still frozen.
    while (hero_died == 0 && ticks < 24) {
        frames(ACTION_NONE);
        ++ticks;
    }
    EXPECT_NE(0, hero_died);
    EXPECT_TRUE(hero().flags & DIGGING);
    // Enemy k has the map bit 0x80 >> k with k from 1, so the mask 0x7F keeps the enemies' bits
    // and drops 0x80.
    EXPECT_NE(0, actor_map[cell_of(hero().x, hero().y)] & 0x7F);
}

TEST_F(Hero, RidesAnEnemysHeadAndKeepsSixTicksOfGrace) {
    const char* rows[15];
    for (int r = 0; r < 15; ++r) rows[r] = open_field[r];
    rows[5] = "000000000090000000000000";
    rows[6] = "000000000080000000000000";
    rows[7] = "000000000010000000000000";
    // Clears the open field's own hero from row 13; this field places him at row 5, right above
    // the enemy.
    rows[13] = "000000000000000000000000";
    load(rows);
    Actor& enemy = actors[1];
    enemy.flags |= TRAPPED;  // held in a hole, it stays put
    enemy.trap_cell = cell_of(enemy.x, enemy.y);
    enemy.counter = 0;
    const int x0 = hero().x;
    // He keeps walking level for 15 ticks, 30 pixels in all, with nothing but the enemy below his
    // row. The 16th tick is the first that finds him falling.
    for (int tick = 1; tick <= 15; ++tick) {
        frames(ACTION_LEFT);
        EXPECT_FALSE(hero().flags & FALLING) << tick;
        EXPECT_EQ(x0 - 2 * tick, hero().x) << tick;
    }
    EXPECT_TRUE(hero().flags & RIDING);
    EXPECT_EQ(ACTION_LEFT, hero().ride_dir);
    frames(ACTION_LEFT);
    EXPECT_TRUE(hero().flags & FALLING);
}

TEST_F(Hero, StandsOnAnEnemyWithoutRiding) {
    const char* rows[15];
    for (int r = 0; r < 15; ++r) rows[r] = open_field[r];
    rows[5] = "000000000090000000000000";
    rows[6] = "000000000080000000000000";
    rows[7] = "000000000010000000000000";
    rows[13] = "000000000000000000000000";
    load(rows);
    actors[1].flags |= TRAPPED;
    actors[1].trap_cell = cell_of(actors[1].x, actors[1].y);
    const int y0 = hero().y;
    // Without a walking action the enemy's head carries him just as well, but the RIDING flag
    // stays clear.
    frames(ACTION_NONE, 5);
    EXPECT_EQ(y0, hero().y);
    EXPECT_FALSE(hero().flags & RIDING);
}

TEST_F(Hero, FrameGroups) {
    // The group depends on the state, on falling and on the cell: state 2 gives 60 while falling
    // and 72 on a ladder.
    struct Case {
        int state, code;
        uint16_t flags;
        int group;
    } cases[] = {
        {0, LADDER, 0, 72}, {0, EMPTY, 0, 12},    {1, EMPTY, 0, 72},  {2, EMPTY, FALLING, 60},
        {2, LADDER, 0, 72}, {3, BAR, 0, 36},      {3, EMPTY, 0, 12},  {4, BAR, 0, 48},
        {4, EMPTY, 0, 24},  {5, EMPTY, 0, 84},    {6, EMPTY, 0, 90},  {9, EMPTY, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.group, animation_group(c.state, c.flags, c.code)) << c.state;
    put_at(13, 4);
    hero().anim = 7;
    hero().state = ACTION_RIGHT;
    // The frame is a sum: 96 as the base, 3 from anim 7, and 24, the group for walking right over
    // an empty cell.
    EXPECT_EQ(96 + 3 + 24, hero_frame(game));
}

}  // namespace
