// The graphics editor's state: one instance for the life of the program, so a
// second visit finds the set, tile, colours, tool and brushes as they were left.
#pragma once
#include <cstdint>

#include "gfx_editor/drawing_tools.h"
#include "gfx_editor/undo_history.h"
#include "picture/artwork_set.h"
#include "platform/palette.h"

namespace gfx_editor {

enum Tool {
    TOOL_NONE = 0,
    TOOL_LINE = 1,
    TOOL_SELECT = 2,
    TOOL_RECTANGLE = 3,
    TOOL_FILL = 4,
    TOOL_IDLE = 5,  // can be chosen, draws nothing
    TOOL_BRUSH = 6,
};

// Tool cells 1..6 are the tools themselves; the others:
constexpr int CELL_UNDO = 0;
constexpr int CELL_CLEAR = 7;
constexpr int FIRST_SHAPE_CELL = 8;  // shape s has cell s + 7
constexpr int TOOL_CELL_COUNT = 14;

// Pick mode: what the next click does.
constexpr int PICK_NONE = 0;
constexpr int PICK_LEFT = 1;   // picks the left colour from the tile
constexpr int PICK_RIGHT = 2;  // picks the right colour

struct EditorState {
    int current_set;   // 0..3
    int current_tile;  // 0..95
    int chooser_x;     // screen position of the current tile in the chooser
    int chooser_y;
    uint8_t working_tile[TILE_PIXELS];  // what the enlarged view shows, and the picture holds
    uint8_t stroke_base[TILE_PIXELS];   // the tile as it was when the press began
    uint8_t preview_tile[TILE_PIXELS];  // previews that must not touch working_tile
    uint8_t view_shadow[TILE_PIXELS];   // the colour last drawn into each block of the view
    uint8_t swap_buffer[TILE_PIXELS];
    DrawingState drawing;  // left and right colour, brush shape, custom brush
    int tool;
    int previous_tool;  // the tool in use when select was chosen
    int pick_mode;
    int press_region;
    int press_column;
    int press_row;
    int press_x;
    int press_y;
    int previous_buttons;
    int previous_region;
    bool tile_changed;
    int shown_first;  // the pair of numbers on screen
    int shown_second;
    int shown_hint;   // the tool cell named under the tool buttons, -1 none
    bool unsaved[picture::ARTWORK_SET_COUNT];  // per artwork set: changed since it was loaded or saved
    bool asking_to_leave;  // Escape met unsaved changes once
    TileHistory undo;      // of the tile being edited
    // The editor's text drawn in the set's own palette: each screen colour of
    // the font mapped to the nearest colour of the set.
    uint8_t text_colour[platform::PALETTE_ENTRIES];
};

extern EditorState editor;

}  // namespace gfx_editor
