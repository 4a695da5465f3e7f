/*
 * Checks the rules a level must meet before it counts as valid. validate_level returns nullptr for
 * a valid level and otherwise the message of the first broken rule, so the order of the rules is
 * part of what is tested. Each case starts from a fresh valid level, changes it through a small
 * function and compares the result. validate_play_grid is then tried with the same level set
 * inside a bordered grid.
 */
#include "archive/level_validation.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/tiles.h"

namespace {

using namespace engine;

struct Level {
    uint8_t codes[LEVEL_ROWS][LEVEL_COLUMNS];
};

// A brick floor, the hero on it, the rest empty: valid.
Level basic_level() {
    Level level;
    std::memset(level.codes, EMPTY, sizeof level.codes);
    for (int c = 0; c < LEVEL_COLUMNS; ++c) level.codes[14][c] = BRICK;
    level.codes[13][1] = HERO_START;
    return level;
}

// Fills from column 2 on, so at most 22 cells fit in a row and columns 0 and 1 are left to the
// caller. A case that closes the top row sets those two itself.
void place(Level* level, int code, int count, int row) {
    for (int i = 0; i < count; ++i) level->codes[row][2 + i] = static_cast<uint8_t>(code);
}

TEST(LevelValidation, RulesInOrder) {
    struct Case {
        const char* name;
        void (*change)(Level*);
        const char* message;  // nullptr: valid
    } cases[] = {
        {"basic", [](Level*) {}, nullptr},
        {"no hero", [](Level* l) { l->codes[13][1] = EMPTY; }, "level must have exactly 1 digger"},
        {"two heroes", [](Level* l) { place(l, HERO_START, 1, 5); }, "level must have exactly 1 digger"},
        {"five enemies", [](Level* l) { place(l, ENEMY_START, 5, 5); }, nullptr},
        {"six enemies", [](Level* l) { place(l, ENEMY_START, 6, 5); }, "level cannot have more than 5 golems"},
        {"three flashing", [](Level* l) { place(l, FLASHING_OBJECT, 3, 5); }, nullptr},
        {"two flashing", [](Level* l) { place(l, FLASHING_OBJECT, 2, 5); },
         "level must have exactly 0 or 3 glowing crystals"},
        {"four flashing", [](Level* l) { place(l, FLASHING_OBJECT, 4, 5); },
         "level must have exactly 0 or 3 glowing crystals"},
        {"three hidden", [](Level* l) { place(l, HIDDEN_ENEMY, 3, 5); }, nullptr},
        {"one hidden", [](Level* l) { place(l, HIDDEN_ENEMY, 1, 5); }, "level must have exactly 0 or 3 sleeping golems"},
        {"escape without object", [](Level* l) { place(l, ESCAPE_LADDER, 2, 0); },
         "if you have escape ladders, you must have at least 1 crystal"},
        {"escape with object", [](Level* l) { place(l, ESCAPE_LADDER, 2, 0); place(l, OBJECT, 1, 5); }, nullptr},
        {"escape with only flashing objects",
         [](Level* l) { place(l, ESCAPE_LADDER, 2, 0); place(l, FLASHING_OBJECT, 3, 5); }, nullptr},
        {"top row all bricks", [](Level* l) { place(l, BRICK, 24 - 2, 0); l->codes[0][0] = l->codes[0][1] = BRICK; },
         "there must be at least 1 empty space on the top row"},
        {"top row bricks and one enemy",
         [](Level* l) { place(l, BRICK, 22, 0); l->codes[0][0] = BRICK; l->codes[0][1] = ENEMY_START; }, nullptr},
        {"top row bricks and the hero",
         [](Level* l) {
             place(l, BRICK, 22, 0);
             // The hero moves to the top row, so his old start is cleared below to keep the count
             // at 1. No cell up there is EMPTY, yet the level is valid: a start counts as open
             // space, as the enemy in the case before shows.
             l->codes[0][0] = HERO_START;
             l->codes[0][1] = BRICK;
             l->codes[13][1] = EMPTY;
         },
         nullptr},
        // The first broken rule wins even when later ones are broken too.
        {"two heroes and six enemies and a closed top",
         [](Level* l) { place(l, HERO_START, 1, 5); place(l, ENEMY_START, 6, 6); place(l, SOLID, 22, 0); },
         "level must have exactly 1 digger"},
        {"six enemies and one hidden", [](Level* l) { place(l, ENEMY_START, 6, 6); place(l, HIDDEN_ENEMY, 1, 5); },
         "level cannot have more than 5 golems"},
    };
    for (const Case& c : cases) {
        Level level = basic_level();
        c.change(&level);
        const char* message = archive::validate_level(level.codes);
        if (c.message == nullptr) {
            // The message is streamed only when the check fails, and then it is not null.
            EXPECT_EQ(nullptr, message) << c.name << ": " << message;
        } else {
            // A null result becomes readable text here, so a level wrongly accepted is reported as
            // "(valid)".
            EXPECT_STREQ(c.message, message ? message : "(valid)") << c.name;
        }
    }
}

TEST(LevelValidation, PlayGridFormReadsOnlyTheLevelCells) {
    uint8_t grid[GRID_CELLS];
    // The frame keeps a code that belongs to no level cell. If the validator read the grid as 24
    // columns without a gap, it would meet border codes and shifted rows.
    std::memset(grid, BORDER, sizeof grid);
    Level level = basic_level();
    for (int r = 0; r < LEVEL_ROWS; ++r) {
        for (int c = 0; c < LEVEL_COLUMNS; ++c) grid[level_cell(r, c)] = level.codes[r][c];
    }
    EXPECT_EQ(nullptr, archive::validate_play_grid(grid));
    // Taking the hero out through level_cell shows that the validator looks at the same cells the
    // copy filled.
    grid[level_cell(13, 1)] = EMPTY;
    EXPECT_STREQ("level must have exactly 1 digger", archive::validate_play_grid(grid));
}

}  // namespace
