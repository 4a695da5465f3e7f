// The play grid: 17 rows x 28 columns around the 15 x 24 level, and the
// start-up tables that run beside it.
#pragma once
#include <cstdint>

namespace engine {

constexpr int LEVEL_ROWS = 15;
constexpr int LEVEL_COLUMNS = 24;
constexpr int GRID_ROWS = 17;
constexpr int GRID_COLUMNS = 28;
constexpr int GRID_CELLS = GRID_ROWS * GRID_COLUMNS;  // 476
constexpr int LEVEL_RECORD_BYTES = 180;               // 15 rows of 12 bytes, two codes a byte
constexpr int TILE_CODES = 16;

extern uint8_t cell_variant_table[GRID_CELLS];  // artwork variant 0..3, fixed at start-up
extern bool shadow_casting_tiles[TILE_CODES];

// Level cell (r, c) is grid cell (r + 1, c + 2).
constexpr int level_cell(int row, int column) { return GRID_COLUMNS * (row + 1) + column + 2; }

struct Position {
    int x;
    int y;
};

// Top-left pixel of grid cell i.
constexpr Position cell_position(int cell) {
    return Position{24 * (cell % GRID_COLUMNS) - 16, 24 * (cell / GRID_COLUMNS) + 36};
}

// 16-bit Galois generator behind the cell variants; state 1 at start.
uint16_t lfsr_next();

// Start-up tables: cell variants from the generator, the shadow-casting codes.
void build_cell_variant_table();
void build_shadow_casting_tiles();

}  // namespace engine
