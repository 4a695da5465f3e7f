// The play field on the screen: the level's cells with their shadows, the
// tile frame around them and the player line. Every drawing of a cell, whole
// field or one changed square, goes through here.
#pragma once

#include "engine/game.h"
#include "engine/play_grid.h"

namespace frame {

// Where the 24 x 15 level cells lie on the screen.
constexpr engine::Position FIELD_TOP_LEFT = engine::cell_position(engine::level_cell(0, 0));
constexpr int FIELD_LEFT = FIELD_TOP_LEFT.x;                                        // 32
constexpr int FIELD_TOP = FIELD_TOP_LEFT.y;                                         // 60
constexpr int FIELD_RIGHT = FIELD_LEFT + engine::CELL_SIZE * engine::LEVEL_COLUMNS;  // 608, exclusive
constexpr int FIELD_BOTTOM = FIELD_TOP + engine::CELL_SIZE * engine::LEVEL_ROWS;     // 420, exclusive

constexpr int PLAYER_LINE_Y = 444;

// Background artwork tiles of the field.
constexpr int TILES_PER_LOOK = 12;    // look v of code c is tile c + 12v; tile 12v is the bare ground
constexpr int SHADOW_TILE_BASE = 48;  // plus 1 shade from above, 2 from above-left, 4 from the left
constexpr int BONUS_TILE = 76;        // the bonus item, the same in every look
constexpr int FRAME_TOP_LEFT_TILE = 72;
constexpr int FRAME_TOP_TILE = 73;
constexpr int FRAME_TOP_RIGHT_TILE = 74;
constexpr int FRAME_LEFT_TILE = 75;
constexpr int FRAME_RIGHT_TILE = 77;
constexpr int FRAME_BOTTOM_LEFT_TILE = 78;
constexpr int FRAME_BOTTOM_TILE = 79;
constexpr int FRAME_BOTTOM_RIGHT_TILE = 80;

// The tile that shows code `code` in grid cell `cell`.
int cell_tile(int code, int cell);

// Draws the level in the game's grid, its frame and, when asked (a level
// played or replayed), the player line, straight onto the screen surface.
// The caller copies it to the display.
void draw_play_field(const engine::Game& game, bool player_line);

// "PLAYER:<name>" centred on the bottom row.
void draw_player_line();

// Redraws grid cell i (ground, shadow, tile) and marks it dirty.
void draw_cell(const engine::Game& game, int cell);

// Draws a tile over grid cell i and marks its square dirty.
void draw_cell_tile(int cell, int tile);

// The brick back over a refilling hole, in the cell's own look.
void draw_restored_brick(int cell);

// Draws the ladder over every cell decoded as an escape ladder.
void draw_escape_ladders(const engine::Game& game);

}  // namespace frame
