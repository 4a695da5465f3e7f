/*
 * Fills the tables that turn screen pixels into grid columns, rows and alignment steps, then the
 * two tile tables, once per process.
 */
#include "engine/pixel_tables.h"

namespace engine {

int column_of_x[640];
int align_step_x[640];
int row_of_y[480];
int row_start_of_y[480];
int align_step_y[480];

namespace {
int align_step(int m) { return m == 0 ? 0 : (m < 12 ? -2 : 2); }
}  // namespace

void build_pixel_tables() {
    for (int x = 0; x < 640; ++x) {
        // Column 1 starts at x = 8: (8 + 28) / 24 = 1, and (8 + 16) % 24 = 0 means aligned.
        column_of_x[x] = (x + 28) / 24;
        align_step_x[x] = align_step((x + 16) % 24);
    }
    for (int y = 0; y < 480; ++y) {
        row_of_y[y] = (y - 24) / 24;  // C++ division rounds towards zero, as wanted
        row_start_of_y[y] = GRID_COLUMNS * row_of_y[y];
        align_step_y[y] = align_step((y + 12) % 24);
    }
}

void build_engine_tables() {
    static bool built = false;
    // A second run would draw further numbers from lfsr_next and change the cell variants.
    if (built) return;
    built = true;
    build_pixel_tables();
    build_cell_variant_table();
    build_shadow_casting_tiles();
}

}  // namespace engine
