// The level editor's screen: where the play field, the top line and the
// palette lie, and how they are drawn.
#pragma once

#include "engine/play_grid.h"
#include "frame/play_field.h"

namespace level_editor {

// The level's cells, as in play.
using engine::CELL_SIZE;
using frame::FIELD_BOTTOM;
using frame::FIELD_LEFT;
using frame::FIELD_RIGHT;
using frame::FIELD_TOP;

constexpr int TOP_LINE_Y = 24;

// Palette entry i spans 24 x 24 pixels from (128 + 32i, 450); its tile is
// drawn one pixel inside, and the selection outline of 26 x 26 pixels lies
// on the entry's top-left corner.
constexpr int PALETTE_X = 128;
constexpr int PALETTE_STEP = 32;
constexpr int PALETTE_Y = 450;
constexpr int PALETTE_ENTRY_SIZE = 24;
constexpr int PALETTE_TILE_INSET = 1;
constexpr int OUTLINE_SPAN = 25;  // draw_square's n: 26 pixels a side
constexpr int OUTLINE_DARKEST = 256;
constexpr int OUTLINE_BRIGHTEST = 257;

constexpr int palette_x(int entry) { return PALETTE_X + PALETTE_STEP * entry; }

// The palette entry's outline in the given colour.
void draw_palette_outline(int entry, int colour);

}  // namespace level_editor
