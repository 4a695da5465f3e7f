#include "engine/objects.h"

#include "engine/play_grid.h"
#include "engine/route_finder.h"
#include "engine/tiles.h"
#include "frame/dirty_rects.h"

namespace engine {

int flash_cell = NO_CELL;
int flash_phase = 0;
frame::SpriteSlot* flash_sprite = nullptr;

int hidden_cells[MAX_HIDDEN_CELLS];
int hidden_count = 0;

namespace {
constexpr int LADDER_TILE = LADDER;  // plus 12 per artwork variant
constexpr int TILES_PER_VARIANT = 12;
}  // namespace

void end_flashing() {
    if (flash_sprite != nullptr) flash_sprite->flags &= ~frame::SPRITE_VISIBLE;
    flash_sprite = nullptr;
    flash_cell = NO_CELL;
}

void reveal_escape_ladders() {
    for (int i = 0; i < GRID_CELLS; ++i) {
        if (level_copy[i] != ESCAPE_LADDER) continue;
        play_grid[i] = LADDER;
        frame::draw_cell_tile(i, TILES_PER_VARIANT * cell_variant_table[i] + LADDER_TILE);
    }
    rebuild_column_masks();
}

}  // namespace engine
