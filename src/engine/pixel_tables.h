// Pixel-to-cell tables built at start-up, for every screen x and y.
#pragma once

#include "engine/play_grid.h"

namespace engine {

extern int column_of_x[640];     // (x + 28) div 24
extern int align_step_x[640];    // 0 aligned, -2 or +2 towards the nearer cell edge
extern int row_of_y[480];        // (y - 24) / 24, towards zero
extern int row_start_of_y[480];  // 28 * row_of_y[y]
extern int align_step_y[480];

void build_pixel_tables();

// Every table the engine needs at start-up (pixel tables, cell variants,
// shadow-casting codes), built once; later calls do nothing, so the cell
// variants always come from the start of the generator's sequence.
void build_engine_tables();

// The cell holding the point (x + 12, y + 12): an actor's own cell at (x, y).
inline int cell_of(int x, int y) { return row_start_of_y[y] + column_of_x[x]; }

}  // namespace engine
