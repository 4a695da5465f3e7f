// What the level editor keeps for the whole run, between its visits: one
// object, reached by the editor's mode steps and handed on by them.
#pragma once
#include <cstdint>

#include "engine/game.h"
#include "engine/play_grid.h"
#include "frame/undo_history.h"
#include "level_editor/editor_solver.h"

namespace level_editor {

constexpr int PALETTE_TILES = 12;          // tile codes 0..11 can be placed
constexpr int MESSAGE_LENGTH = 72;         // the top line
constexpr int FIELD_REDRAW_FRAMES = 2;     // frames that redraw the field after a load or fill
constexpr int UNDO_STEPS = 64;             // drawing changes that can be undone

// Where the pointer is: a palette entry 0..11, the play field, or neither.
constexpr int AREA_NONE = -1;
constexpr int AREA_FIELD = PALETTE_TILES;

struct PressRecord {
    int buttons;  // pointer_clicks of the frame with the click: bit 0 left, bit 1 right
    int x;
    int y;
    int area;
};

// The play grid's states before each change: a stroke, a fill, a load.
using DrawingHistory = frame::UndoHistory<engine::GRID_CELLS, UNDO_STEPS>;

struct EditorState {
    uint8_t editor_grid[engine::GRID_CELLS];  // the drawing while the editor is not shown
    int selected_tile;
    bool level_modified;                      // painted since the last successful load
    char editor_message[MESSAGE_LENGTH + 1];
    bool message_pending;                     // waits for the next frame to be drawn
    bool message_shown;                       // on the top line until the next key
    bool message_new;                         // drawn this frame: this frame's keys leave it
    bool level_line_due;                      // the level line (a new number) is drawn after the keys
    int redraw_count;                         // frames that still redraw the play field
    PressRecord press;
    bool press_remembered;                    // the press has changed the grid: its undo step is kept
    DrawingHistory history;
    Search search;
};

// The editor of the program: its mode steps hand it to the rest.
extern EditorState editor;

// Centres the text in editor_message; the next frame draws it, and it stays
// until a key is pressed after that.
void show_message(EditorState& state, const char* text);

// The level line for `level` onto the top line, in place of any message.
void show_level_line(EditorState& state, int level);

// editor_message onto the top line, marked for copying to the display.
void draw_top_line(const EditorState& state);

// The pointer area of a screen position.
int area_at(int x, int y);

// Moves the palette outline to tile `tile` and selects it.
void select_tile(EditorState& state, int tile);

// Copies between the play grid and the kept drawing.
void keep_drawing(EditorState& state, const engine::Game& game);
void restore_drawing(const EditorState& state, engine::Game& game);

}  // namespace level_editor
