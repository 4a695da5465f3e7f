/*
 * Redraws squares of the play grid in layers: ground, shadow, then the cell's own tile. The cell's
 * variant picks the ground and ordinary tiles, while the shadow depends on the neighbours above
 * and to the left. Escape ladders are found in the level copy, not in the live grid.
 */
#include "frame/grid_drawing.h"

#include "engine/tiles.h"
#include "frame/dirty_rects.h"
#include "platform/draw.h"

namespace frame {

namespace {
constexpr int TILES_PER_VARIANT = 12;  // variant v of code c is background tile c + 12v
constexpr int SHADOW_TILE_BASE = 48;   // plus 1 above, 2 above-left, 4 left
constexpr int BONUS_TILE = 76;
}  // namespace

void draw_cell(const engine::Game& game, int cell) {
    using namespace engine;
    const uint8_t* grid = game.play_grid;
    const int code = grid[cell];
    // Border cells leave before the neighbour reads below, which go one row up and one column
    // left.
    if (code == BORDER) return;
    const int variant = cell_variant_table[cell];
    const Position p = cell_position(cell);
    push_dirty(p.x, p.y);
    platform::draw_tile(p.x, p.y, TILES_PER_VARIANT * variant);
    // The three bits add up: casters above and to the left but not diagonally give 1 + 4 = 5, so
    // tile 53.
    const int shadow = (shadow_casting_tiles[grid[cell - GRID_COLUMNS]] ? 1 : 0) +
                       (shadow_casting_tiles[grid[cell - GRID_COLUMNS - 1]] ? 2 : 0) +
                       (shadow_casting_tiles[grid[cell - 1]] ? 4 : 0);
    if (shadow != 0) platform::draw_tile(p.x, p.y, SHADOW_TILE_BASE + shadow);
    if (code == EMPTY) return;
    platform::draw_tile(p.x, p.y, code == BONUS ? BONUS_TILE : code + TILES_PER_VARIANT * variant);
}

void draw_escape_ladders(const engine::Game& game) {
    for (int i = 0; i < engine::GRID_CELLS; ++i) {
        if (game.level_copy[i] != engine::ESCAPE_LADDER) continue;
        draw_cell_tile(i, TILES_PER_VARIANT * engine::cell_variant_table[i] + engine::LADDER);
    }
}

}  // namespace frame
