// The play grid: 17 rows x 28 columns around the 15 x 24 level, and where
// its cells lie on the screen.
#pragma once
#include <cstdint>

namespace engine {

constexpr int LEVEL_ROWS = 15;
constexpr int LEVEL_COLUMNS = 24;
constexpr int GRID_ROWS = 17;
constexpr int GRID_COLUMNS = 28;
constexpr int GRID_CELLS = GRID_ROWS * GRID_COLUMNS;  // 476
constexpr int LEVEL_RECORD_BYTES = 180;               // 15 rows of 12 bytes, two codes a byte
constexpr int CELL_SIZE = 24;                         // pixels a side

// Level cell (r, c) is grid cell (r + 1, c + 2).
constexpr int level_cell(int row, int column) { return GRID_COLUMNS * (row + 1) + column + 2; }

struct Position {
    int x;
    int y;
};

// Top-left pixel of grid cell i.
constexpr Position cell_position(int cell) {
    return Position{CELL_SIZE * (cell % GRID_COLUMNS) - 16, CELL_SIZE * (cell / GRID_COLUMNS) + 36};
}

}  // namespace engine
