// Pixel-to-cell tables for every screen x and y, worked out by the compiler.
#pragma once
#include <array>

#include "engine/play_grid.h"

namespace engine {

constexpr int SCREEN_COLUMNS = 640;
constexpr int SCREEN_ROWS = 480;

namespace pixel_table_detail {

// 0 aligned, -2 or +2 towards the nearer cell edge, m pixels past one.
constexpr int align_step(int m) { return m == 0 ? 0 : (m < CELL_SIZE / 2 ? -2 : 2); }

template <int N, typename F>
constexpr std::array<int, N> table(F f) {
    std::array<int, N> t{};
    for (int i = 0; i < N; ++i) t[i] = f(i);
    return t;
}

}  // namespace pixel_table_detail

// (x + 28) div 24
inline constexpr std::array<int, SCREEN_COLUMNS> column_of_x =
    pixel_table_detail::table<SCREEN_COLUMNS>([](int x) { return (x + 28) / CELL_SIZE; });
inline constexpr std::array<int, SCREEN_COLUMNS> align_step_x =
    pixel_table_detail::table<SCREEN_COLUMNS>([](int x) { return pixel_table_detail::align_step((x + 16) % CELL_SIZE); });
// (y - 24) / 24, towards zero, as C++ division rounds
inline constexpr std::array<int, SCREEN_ROWS> row_of_y =
    pixel_table_detail::table<SCREEN_ROWS>([](int y) { return (y - 24) / CELL_SIZE; });
inline constexpr std::array<int, SCREEN_ROWS> row_start_of_y =
    pixel_table_detail::table<SCREEN_ROWS>([](int y) { return GRID_COLUMNS * ((y - 24) / CELL_SIZE); });
inline constexpr std::array<int, SCREEN_ROWS> align_step_y =
    pixel_table_detail::table<SCREEN_ROWS>([](int y) { return pixel_table_detail::align_step((y + 12) % CELL_SIZE); });

// The cell holding the point (x + 12, y + 12): an actor's own cell at (x, y).
inline int cell_of(int x, int y) { return row_start_of_y[y] + column_of_x[x]; }

}  // namespace engine
