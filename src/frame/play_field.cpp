/*
 * Draws the play field onto the screen surface, either whole or one square at a time. The whole
 * field is painted in two passes over the level cells, followed by the frame and, on request, the
 * player line; this path marks nothing dirty. The single-square functions push a dirty rectangle
 * before drawing, so that the change reaches the display. Both paths take their tiles from the
 * same helpers, which keeps a redrawn square identical to its first drawing.
 */
#include "frame/play_field.h"

#include <cstdio>
#include <cstring>

#include "archive/player_name.h"
#include "engine/tiles.h"
#include "frame/cell_looks.h"
#include "frame/dirty_rects.h"
#include "platform/draw.h"
#include "platform/font.h"

namespace frame {

namespace {

using engine::CELL_SIZE;
using engine::GRID_COLUMNS;

constexpr int FRAME_LEFT = FIELD_LEFT - CELL_SIZE;  // 8
constexpr int FRAME_RIGHT = FIELD_RIGHT;            // 608
constexpr int FRAME_TOP = FIELD_TOP - CELL_SIZE;    // 36
constexpr int FRAME_BOTTOM = FIELD_BOTTOM;          // 420

int ground_tile(int cell) { return TILES_PER_LOOK * cell_look(cell); }

// Shade falls on a cell from the cells above, above-left and left of it.
int shadow_tile(const uint8_t* grid, int cell) {
    using engine::in_set;
    using engine::SHADOW_CASTING;
    // Reads one row up and one column left, so the cell must not lie in the grid's first row or
    // column. Casters above and to the left give 1 + 4, hence tile 53.
    const int shade = (in_set(SHADOW_CASTING, grid[cell - GRID_COLUMNS]) ? 1 : 0) +
                      (in_set(SHADOW_CASTING, grid[cell - GRID_COLUMNS - 1]) ? 2 : 0) +
                      (in_set(SHADOW_CASTING, grid[cell - 1]) ? 4 : 0);
    // Zero can stand for no shadow because real shadow tiles start at 49.
    return shade != 0 ? SHADOW_TILE_BASE + shade : 0;
}

// Codes whose tile covers the whole square, so nothing is drawn under them.
bool covers_square(int code) {
    return code == engine::BRICK || code == engine::SOLID || code == engine::TRAP_BRICK ||
           code == engine::HIDDEN_ENEMY;
}

void draw_ground(const uint8_t* grid, int cell, int x, int y) {
    platform::draw_tile(x, y, ground_tile(cell));
    if (const int shadow = shadow_tile(grid, cell)) platform::draw_tile(x, y, shadow);
}

// Ground and shadows first, then the tiles over them, so that no cell's
// ground covers a neighbour's tile.
void draw_level_cells(const uint8_t* grid) {
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 0; r < engine::LEVEL_ROWS; ++r) {
            for (int c = 0; c < engine::LEVEL_COLUMNS; ++c) {
                const int cell = engine::level_cell(r, c);
                const int code = grid[cell];
                const engine::Position p = engine::cell_position(cell);
                // Squares that will be fully covered skip the ground and the shadow, as neither
                // would show.
                if (pass == 0 && !covers_square(code)) draw_ground(grid, cell, p.x, p.y);
                if (pass == 1 && code != engine::EMPTY) platform::draw_tile(p.x, p.y, cell_tile(code, cell));
            }
        }
    }
}

void draw_frame() {
    // The sides stop short of the corners: x runs from 32 to 584, one tile for each of the 24
    // columns, and the four corner tiles follow separately.
    for (int x = FIELD_LEFT; x < FRAME_RIGHT; x += CELL_SIZE) {
        platform::draw_tile(x, FRAME_TOP, FRAME_TOP_TILE);
        platform::draw_tile(x, FRAME_BOTTOM, FRAME_BOTTOM_TILE);
    }
    for (int y = FIELD_TOP; y < FRAME_BOTTOM; y += CELL_SIZE) {
        platform::draw_tile(FRAME_LEFT, y, FRAME_LEFT_TILE);
        platform::draw_tile(FRAME_RIGHT, y, FRAME_RIGHT_TILE);
    }
    platform::draw_tile(FRAME_LEFT, FRAME_TOP, FRAME_TOP_LEFT_TILE);
    platform::draw_tile(FRAME_RIGHT, FRAME_TOP, FRAME_TOP_RIGHT_TILE);
    platform::draw_tile(FRAME_LEFT, FRAME_BOTTOM, FRAME_BOTTOM_LEFT_TILE);
    platform::draw_tile(FRAME_RIGHT, FRAME_BOTTOM, FRAME_BOTTOM_RIGHT_TILE);
}

}  // namespace

int cell_tile(int code, int cell) {
    return code == engine::BONUS ? BONUS_TILE : code + TILES_PER_LOOK * cell_look(cell);
}

void draw_player_line() {
    // Seven characters of label and the terminator make up the 8; snprintf cuts off whatever would
    // not fit.
    char line[8 + archive::PLAYER_NAME_BYTES];
    std::snprintf(line, sizeof line, "PLAYER:%s", archive::player_name);
    const int length = static_cast<int>(std::strlen(line));
    // Halving drops the remainder, so a line of 11 characters has 5 left of the centre and 6 right
    // of it.
    platform::draw_text(line, platform::CENTRE_X - platform::GLYPH_WIDTH * (length / 2), PLAYER_LINE_Y);
}

void draw_play_field(const engine::Game& game, bool player_line) {
    draw_level_cells(game.play_grid);
    draw_frame();
    if (player_line) draw_player_line();
}

void draw_cell(const engine::Game& game, int cell) {
    const int code = game.play_grid[cell];
    // Border squares belong to the frame, and the shadow lookup has no full set of neighbours for
    // them.
    if (code == engine::BORDER) return;
    const engine::Position p = engine::cell_position(cell);
    push_dirty(p.x, p.y);
    // The ground goes down first because it wipes the old tile. Only this square is painted: cells
    // to the right or below that take shade from it keep their pixels until they are drawn
    // themselves.
    draw_ground(game.play_grid, cell, p.x, p.y);
    if (code != engine::EMPTY) platform::draw_tile(p.x, p.y, cell_tile(code, cell));
}

void draw_cell_tile(int cell, int tile) {
    const engine::Position p = engine::cell_position(cell);
    push_dirty(p.x, p.y);
    platform::draw_tile(p.x, p.y, tile);
}

void draw_restored_brick(int cell) { draw_cell_tile(cell, cell_tile(engine::BRICK, cell)); }

void draw_escape_ladders(const engine::Game& game) {
    for (int i = 0; i < engine::GRID_CELLS; ++i) {
        // The level copy still tells escape ladders apart; on screen they get the ordinary ladder
        // tile in the cell's look. The grid itself is not changed here.
        if (game.level_copy[i] == engine::ESCAPE_LADDER) draw_cell_tile(i, cell_tile(engine::LADDER, i));
    }
}

}  // namespace frame
