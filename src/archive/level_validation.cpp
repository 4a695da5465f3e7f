/*
 * Judges a level by counting its tile codes and testing the counts, then the top row, against
 * fixed rules. The order of the tests decides which message a level with several faults gets.
 * Messages are string literals, so callers neither free nor copy them. A play grid is first
 * reduced to its level cells, so both entry points apply the same rules.
 */
#include "archive/level_validation.h"

#include "engine/tiles.h"

namespace archive {

namespace {

constexpr int MAX_ENEMY_STARTS = 5;
constexpr int HIDDEN_OR_FLASHING_SET = 3;  // a level has none of them or exactly three

}  // namespace

const char* validate_level(const uint8_t codes[engine::LEVEL_ROWS][engine::LEVEL_COLUMNS]) {
    using namespace engine;
    int count[16] = {};
    for (int r = 0; r < LEVEL_ROWS; ++r) {
        // The mask keeps the index inside the 16 counters whatever the byte holds.
        for (int c = 0; c < LEVEL_COLUMNS; ++c) ++count[codes[r][c] & 15];
    }
    bool top_row_open = false;
    for (int c = 0; c < LEVEL_COLUMNS; ++c) {
        const int code = codes[0][c];
        // A start position counts as open just as an empty cell does.
        if (code == EMPTY || code == ENEMY_START || code == HERO_START) top_row_open = true;
    }

    if (count[HERO_START] != 1) return "level must have exactly 1 digger";
    if (count[ENEMY_START] > MAX_ENEMY_STARTS) return "level cannot have more than 5 golems";
    if (count[FLASHING_OBJECT] != 0 && count[FLASHING_OBJECT] != HIDDEN_OR_FLASHING_SET) {
        return "level must have exactly 0 or 3 glowing crystals";
    }
    if (count[HIDDEN_ENEMY] != 0 && count[HIDDEN_ENEMY] != HIDDEN_OR_FLASHING_SET) {
        return "level must have exactly 0 or 3 sleeping golems";
    }
    // Either kind of object satisfies this rule; three flashing ones without a plain one are
    // enough.
    if (count[ESCAPE_LADDER] > 0 && count[OBJECT] == 0 && count[FLASHING_OBJECT] == 0) {
        return "if you have escape ladders, you must have at least 1 crystal";
    }
    if (!top_row_open) return "there must be at least 1 empty space on the top row";
    return nullptr;
}

const char* validate_play_grid(const uint8_t grid[engine::GRID_CELLS]) {
    using namespace engine;
    uint8_t codes[LEVEL_ROWS][LEVEL_COLUMNS];
    for (int r = 0; r < LEVEL_ROWS; ++r) {
        for (int c = 0; c < LEVEL_COLUMNS; ++c) codes[r][c] = grid[level_cell(r, c)];
    }
    return validate_level(codes);
}

}  // namespace archive
