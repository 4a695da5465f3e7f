/*
 * Paints the level onto the screen surface in layers: ground with shadows, then the tile of each
 * cell that is not empty, then the frame and, if asked, the player line. Both cell passes turn row
 * and column into a grid index with level_cell, and take the cell's variant from the same table,
 * so a tile and its ground match. Nothing is copied to the display here.
 */
#include "flow/play_field.h"

#include <cstdio>
#include <cstring>

#include "archive/player_name.h"
#include "engine/game.h"
#include "engine/play_grid.h"
#include "engine/tiles.h"
#include "platform/draw.h"
#include "platform/font.h"

namespace flow {

namespace {

// Tile number = code + 12 x variant: in variant 2 the ground is tile 24 and code 5 is tile 29.
constexpr int TILES_PER_VARIANT = 12;
constexpr int SHADOW_TILE_BASE = 48;

// The frame around the 24 x 15 cells.
constexpr int FRAME_TOP_TILE = 73;
constexpr int FRAME_BOTTOM_TILE = 79;
constexpr int FRAME_LEFT_TILE = 75;
constexpr int FRAME_RIGHT_TILE = 77;
constexpr int FRAME_TOP_LEFT_TILE = 72;
constexpr int FRAME_TOP_RIGHT_TILE = 74;
constexpr int FRAME_BOTTOM_LEFT_TILE = 78;
constexpr int FRAME_BOTTOM_RIGHT_TILE = 80;
constexpr int FIELD_LEFT = 32;
constexpr int FIELD_TOP = 60;
constexpr int CELL = 24;
constexpr int FRAME_LEFT = FIELD_LEFT - CELL;                               // 8
constexpr int FRAME_RIGHT = FIELD_LEFT + CELL * engine::LEVEL_COLUMNS;      // 608
constexpr int FRAME_TOP = FIELD_TOP - CELL;                                 // 36
constexpr int FRAME_BOTTOM = FIELD_TOP + CELL * engine::LEVEL_ROWS;         // 420

// Codes whose tile covers the whole square, so nothing is drawn under them.
bool covers_square(int code) {
    return code == engine::BRICK || code == engine::SOLID || code == engine::TRAP_BRICK ||
           code == engine::HIDDEN_ENEMY;
}

// Adds 1 for a shadow caster above, 2 for one above to the left and 4 for one to the left, giving
// 0 to 7. Casters above and to the left make 5, drawn as tile 48 + 5 = 53. The cell needs
// neighbours on those sides even in the level's first row and column, so the grid must have a
// border there.
int shadow_of(const uint8_t* play_grid, int cell) {
    using engine::GRID_COLUMNS;
    using engine::shadow_casting_tiles;
    return (shadow_casting_tiles[play_grid[cell - GRID_COLUMNS] & 15] ? 1 : 0) +
           (shadow_casting_tiles[play_grid[cell - GRID_COLUMNS - 1] & 15] ? 2 : 0) +
           (shadow_casting_tiles[play_grid[cell - 1] & 15] ? 4 : 0);
}

void draw_cells_background(const uint8_t* play_grid) {
    for (int r = 0; r < engine::LEVEL_ROWS; ++r) {
        for (int c = 0; c < engine::LEVEL_COLUMNS; ++c) {
            const int cell = engine::level_cell(r, c);
            if (covers_square(play_grid[cell])) continue;
            const int x = FIELD_LEFT + CELL * c;
            const int y = FIELD_TOP + CELL * r;
            platform::draw_tile(x, y, TILES_PER_VARIANT * engine::cell_variant_table[cell]);
            // The shadow lies on the ground just drawn, so it has to come second; 0 means no
            // caster and draws nothing.
            const int shadow = shadow_of(play_grid, cell);
            if (shadow > 0) platform::draw_tile(x, y, SHADOW_TILE_BASE + shadow);
        }
    }
}

void draw_cells_foreground(const uint8_t* play_grid) {
    for (int r = 0; r < engine::LEVEL_ROWS; ++r) {
        for (int c = 0; c < engine::LEVEL_COLUMNS; ++c) {
            const int cell = engine::level_cell(r, c);
            // The low four bits alone choose the tile; higher bits have no effect on this pass.
            const int code = play_grid[cell] & 15;
            if (code == engine::EMPTY) continue;
            platform::draw_tile(FIELD_LEFT + CELL * c, FIELD_TOP + CELL * r,
                                code + TILES_PER_VARIANT * engine::cell_variant_table[cell]);
        }
    }
}

void draw_frame() {
    // The edges run beside the cells only, x from 32 to 584 and y from 60 to 396; the four corners
    // have tiles of their own and follow below.
    for (int x = FIELD_LEFT; x < FRAME_RIGHT; x += CELL) {
        platform::draw_tile(x, FRAME_TOP, FRAME_TOP_TILE);
        platform::draw_tile(x, FRAME_BOTTOM, FRAME_BOTTOM_TILE);
    }
    for (int y = FIELD_TOP; y < FRAME_BOTTOM; y += CELL) {
        platform::draw_tile(FRAME_LEFT, y, FRAME_LEFT_TILE);
        platform::draw_tile(FRAME_RIGHT, y, FRAME_RIGHT_TILE);
    }
    platform::draw_tile(FRAME_LEFT, FRAME_TOP, FRAME_TOP_LEFT_TILE);
    platform::draw_tile(FRAME_RIGHT, FRAME_TOP, FRAME_TOP_RIGHT_TILE);
    platform::draw_tile(FRAME_LEFT, FRAME_BOTTOM, FRAME_BOTTOM_LEFT_TILE);
    platform::draw_tile(FRAME_RIGHT, FRAME_BOTTOM, FRAME_BOTTOM_RIGHT_TILE);
}

}  // namespace

void draw_player_line() {
    // Seven characters of label, the name and the terminator fit; snprintf cuts anything longer.
    char line[8 + archive::PLAYER_NAME_BYTES];
    std::snprintf(line, sizeof line, "PLAYER:%s", archive::player_name);
    const int length = static_cast<int>(std::strlen(line));
    // Half the length is rounded down: 12 characters start 6 glyphs left of the centre, 11 start 5
    // left, so an odd glyph falls to the right.
    platform::draw_text(line, platform::CENTRE_X - platform::GLYPH_WIDTH * (length / 2), PLAYER_LINE_Y);
}

void draw_play_field(const engine::Game& game, bool player_line) {
    draw_cells_background(game.play_grid);
    draw_cells_foreground(game.play_grid);
    draw_frame();
    if (player_line) draw_player_line();
}

}  // namespace flow
