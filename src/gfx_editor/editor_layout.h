// Where the graphics editor's screen puts things, and which part of it lies
// under the pointer.
#pragma once

namespace gfx_editor {

enum Region {
    REGION_NONE = 0,
    REGION_PALETTE = 1,
    REGION_CHOOSER = 2,
    REGION_TILE = 3,  // the enlarged tile
    REGION_TOOLS = 4,
    REGION_SLIDERS = 5,
    REGION_COLOUR_BOX = 6,
};

// Palette: 16 x 16 cells of 11 x 11 on a 12-pixel pitch.
constexpr int PALETTE_X = 396;
constexpr int PALETTE_Y = 256;
constexpr int PALETTE_PITCH = 12;
constexpr int PALETTE_COLUMNS = 16;
constexpr int PALETTE_CELL = 11;
constexpr int PALETTE_FRAME = 12;  // draw_square size: a 13 x 13 outline

// Tile chooser: 12 x 8 tiles on a 25-pixel pitch, each in a 26 x 26 outline.
constexpr int CHOOSER_X = 64;
constexpr int CHOOSER_Y = 32;
constexpr int CHOOSER_PITCH = 25;
constexpr int CHOOSER_COLUMNS = 12;
constexpr int CHOOSER_FRAME = 25;

// Tool buttons: 2 x 7 cells of 12 x 12; four icon tiles of the background set.
constexpr int TOOLS_X = 592;
constexpr int TOOLS_Y = 32;
constexpr int TOOL_PITCH = 12;
constexpr int TOOL_COLUMNS = 2;
constexpr int FIRST_ICON_TILE = 84;
constexpr int ICON_TILES = 4;

// Enlarged tile: 24 x 24 blocks of 8 x 8 inside a 194 x 194 frame.
constexpr int VIEW_X = 381;
constexpr int VIEW_Y = 33;
constexpr int VIEW_BLOCK = 8;
constexpr int VIEW_FRAME_X = 380;
constexpr int VIEW_FRAME_Y = 32;
constexpr int VIEW_FRAME = 193;

// Sliders for red, green and blue: troughs 17 x 131, markers 8 x 2.
constexpr int SLIDER_X = 300;
constexpr int SLIDER_TOP = 300;
constexpr int SLIDER_BOTTOM = 427;
constexpr int SLIDER_PITCH = 16;
constexpr int SLIDER_COUNT = 3;
constexpr int TROUGH_Y = 298;
constexpr int TROUGH_WIDTH = 16;
constexpr int TROUGH_HEIGHT = 130;
constexpr int MARKER_INSET = 4;
constexpr int MARKER_BASE = 426;
constexpr int MARKER_WIDTH = 7;
constexpr int MARKER_HEIGHT = 1;

// Colour box: 5 x 5 blocks of 8 x 8, the middle 3 x 3 in the left colour.
constexpr int BOX_X = 593;
constexpr int BOX_Y = 185;
constexpr int BOX_BLOCKS = 5;
constexpr int BOX_FRAME_X = 592;
constexpr int BOX_FRAME_Y = 184;
constexpr int BOX_FRAME = 41;

// The two numbers at the top: column and row, or the size being dragged.
constexpr int COORDINATE_Y = 16;
constexpr int FIRST_NUMBER_X = 460;
constexpr int SECOND_NUMBER_X = 484;
constexpr int HIDDEN_NUMBER = 99;  // this or more shows two blanks
constexpr int NO_COORDINATE = 99;  // the pair shown outside the tile

// The caption naming the set and its file, on the top line.
constexpr int CAPTION_X = 0;
constexpr int CAPTION_Y = 4;
constexpr const char* LEAVE_QUESTION = "unsaved changes: shift-s saves, escape again leaves without saving";

// The name of the tool under the pointer, under the tool buttons.
constexpr int HINT_X = 576;
constexpr int HINT_Y = 120;
constexpr int HINT_COLUMNS = 8;

struct HitRect {
    int region;
    int x0, y0, x1, y1;  // inclusive
};

// Tested in this order; the first that holds the point wins.
constexpr HitRect HIT_RECTS[] = {
    {REGION_PALETTE, 396, 256, 587, 447},
    {REGION_CHOOSER, 64, 32, 363, 231},
    {REGION_TOOLS, 592, 32, 615, 115},
    {REGION_TILE, 381, 33, 572, 224},
    {REGION_SLIDERS, 300, 300, 347, 427},
    {REGION_COLOUR_BOX, 593, 185, 632, 224},
};

int region_at(int x, int y);

// Only meaningful inside their own regions.
inline int palette_colour_at(int x, int y) {
    return (x - PALETTE_X) / PALETTE_PITCH + PALETTE_COLUMNS * ((y - PALETTE_Y) / PALETTE_PITCH);
}
inline int chooser_tile_at(int x, int y) {
    return (x - CHOOSER_X) / CHOOSER_PITCH + CHOOSER_COLUMNS * ((y - CHOOSER_Y) / CHOOSER_PITCH);
}
inline int tool_cell_at(int x, int y) { return (x - TOOLS_X) / TOOL_PITCH + TOOL_COLUMNS * ((y - TOOLS_Y) / TOOL_PITCH); }
inline int tile_column_at(int x) { return (x - VIEW_X) / VIEW_BLOCK; }
inline int tile_row_at(int y) { return (y - VIEW_Y) / VIEW_BLOCK; }

// Top-left corners of the things drawn.
inline int palette_cell_x(int colour) { return PALETTE_X + 1 + PALETTE_PITCH * (colour % PALETTE_COLUMNS); }
inline int palette_cell_y(int colour) { return PALETTE_Y + 1 + PALETTE_PITCH * (colour / PALETTE_COLUMNS); }
inline int chooser_tile_x(int tile) { return CHOOSER_X + 1 + CHOOSER_PITCH * (tile % CHOOSER_COLUMNS); }
inline int chooser_tile_y(int tile) { return CHOOSER_Y + 1 + CHOOSER_PITCH * (tile / CHOOSER_COLUMNS); }
inline int tool_cell_x(int cell) { return TOOLS_X + TOOL_PITCH * (cell % TOOL_COLUMNS); }
inline int tool_cell_y(int cell) { return TOOLS_Y + TOOL_PITCH * (cell / TOOL_COLUMNS); }

}  // namespace gfx_editor
