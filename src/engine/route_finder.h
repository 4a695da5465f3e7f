// The enemies' route finder: per-column bit masks of the grid (bit r for grid
// row r, so a row higher on the screen has the lower bit) and the direction
// an enemy should take towards the hero.
#pragma once
#include <cstdint>

#include "engine/play_grid.h"

namespace engine {

// pass_mask[-1] and pass_mask[24] exist and stay 0, so every sideways scan
// stops at the edge of the level.
extern uint16_t pass_mask_storage[LEVEL_COLUMNS + 2];
extern uint16_t* const pass_mask;                   // PASSABLE cells
extern uint16_t not_ladder_mask[LEVEL_COLUMNS];     // not LADDER; bit 0 always set
extern uint16_t blocked_below_mask[LEVEL_COLUMNS];  // cell below is BLOCKS_DESCENT
extern uint16_t stand_mask[LEVEL_COLUMNS];          // cell HOLDS, or cell below is STAND_ON

// Derived from the column masks and the hero's cell; rebuilt lazily.
extern uint32_t hero_rows_up;    // rows at or above the hero's row
extern uint32_t hero_rows_down;  // rows at or below the hero's row
extern uint16_t up_stop_mask[LEVEL_COLUMNS];
extern uint16_t down_stop_mask[LEVEL_COLUMNS];
extern bool hero_masks_stale;

// Rebuilds every column mask from the play grid and marks the hero masks stale.
void rebuild_column_masks();
void mark_hero_masks_stale();
void rebuild_hero_masks();

// A hole opening (set) or closing / taking a trapped enemy (clear) changes the
// row bit of its cell in pass_mask; both mark the hero masks stale.
void set_pass_bit(int cell);
void clear_pass_bit(int cell);

// 0 stay, 1 up, 2 down, 3 left, 4 right: the way an enemy at (x, y) should go.
// Reads the column masks, the hero masks as last rebuilt and the hero's position.
int choose_direction(int x, int y);

}  // namespace engine
