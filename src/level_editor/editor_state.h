// What the level editor keeps for the whole run, between its visits.
#pragma once
#include <cstdint>

#include "engine/game.h"
#include "engine/play_grid.h"

namespace level_editor {

constexpr int PALETTE_TILES = 12;          // tile codes 0..11 can be placed
constexpr int MESSAGE_LENGTH = 72;         // the top line
constexpr int MESSAGE_FRAMES = 120;        // a message shows for 2.4 s
constexpr int FIELD_REDRAW_FRAMES = 2;     // frames that redraw the field after a load or fill

// Where the pointer is: a palette entry 0..11, the play field, or neither.
constexpr int AREA_NONE = -1;
constexpr int AREA_FIELD = PALETTE_TILES;

struct PressRecord {
    int buttons;  // pointer_clicks of the frame with the click: bit 0 left, bit 1 right
    int x;
    int y;
    int area;
};

struct EditorState {
    uint8_t editor_grid[engine::GRID_CELLS];  // the drawing while the editor is not shown
    int selected_tile;
    bool level_modified;                      // painted since the last successful load
    char editor_message[MESSAGE_LENGTH + 1];
    bool message_pending;
    int message_timer;                        // frames until the level line comes back
    int redraw_count;                         // frames that still redraw the play field
    PressRecord press;
};

extern EditorState editor;

// Centres the text in editor_message; the next frame draws it.
void show_message(const char* text);

// The level line for `level` into editor_message.
void format_level_line(int level);

// editor_message onto the top line, marked for copying to the display.
void draw_top_line();

// The pointer area of a screen position.
int area_at(int x, int y);

// Moves the palette outline to tile `tile` and selects it.
void select_tile(int tile);

// Copies between the play grid and the kept drawing.
void keep_drawing(const engine::Game& game);
void restore_drawing(engine::Game& game);

}  // namespace level_editor
