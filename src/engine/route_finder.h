// The enemies' route finder: per-column bit masks of the grid (bit r for grid
// row r, so a row higher on the screen has the lower bit) and the direction
// an enemy should take towards the hero.
#pragma once
#include <cstdint>

#include "engine/actor.h"
#include "engine/play_grid.h"

namespace engine {

struct Game;

// The last direction found for one enemy, good while neither the masks nor
// the two cells have changed.
struct RouteMemo {
    uint32_t epoch;
    int16_t enemy_cell;
    int16_t hero_cell;
    int direction;
};

struct RouteMasks {
    // pass_storage[0] and pass_storage[25] stand for columns -1 and 24 and
    // stay 0, so every sideways scan stops at the edge of the level.
    uint16_t pass_storage[LEVEL_COLUMNS + 2];     // PASSABLE cells
    uint16_t not_ladder[LEVEL_COLUMNS];           // not LADDER; bit 0 always set
    uint16_t blocked_below[LEVEL_COLUMNS];        // cell below is BLOCKS_DESCENT
    uint16_t stand[LEVEL_COLUMNS];                // cell HOLDS, or cell below is STAND_ON

    // Derived from the column masks and the hero's cell; rebuilt lazily.
    uint32_t hero_rows_up;    // rows at or above the hero's row
    uint32_t hero_rows_down;  // rows at or below the hero's row
    uint16_t up_stop[LEVEL_COLUMNS];
    uint16_t down_stop[LEVEL_COLUMNS];
    bool hero_masks_stale;

    // Counts every change of any mask above, so that an enemy standing in the
    // same cell as on its last step, with the hero in the same cell too, takes
    // its last answer again instead of searching anew.
    uint32_t epoch;
    RouteMemo memo[MAX_ACTORS];

    uint16_t* pass() { return pass_storage + 1; }
    const uint16_t* pass() const { return pass_storage + 1; }
};

// Rebuilds every column mask from the play grid and marks the hero masks stale.
void rebuild_column_masks(Game& game);
void rebuild_hero_masks(Game& game);

// A hole opening (set) or closing / taking a trapped enemy (clear) changes the
// row bit of its cell in the pass mask; both mark the hero masks stale.
void set_pass_bit(Game& game, int cell);
void clear_pass_bit(Game& game, int cell);

// 0 stay, 1 up, 2 down, 3 left, 4 right: the way an enemy at (x, y) should go.
// Reads the column masks, the hero masks as last rebuilt and the hero's position.
int choose_direction(const Game& game, int x, int y);

// choose_direction for enemy k at its own position, remembered between steps.
int enemy_direction(Game& game, int k);

}  // namespace engine
