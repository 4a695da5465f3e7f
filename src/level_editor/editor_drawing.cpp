#include <cstring>

#include "engine/level.h"
#include "engine/play_grid.h"
#include "engine/tiles.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/mode.h"
#include "frame/play_field.h"
#include "frame/shown_game.h"
#include "level_editor/editor_screen.h"
#include "level_editor/editor_solver.h"
#include "level_editor/editor_state.h"
#include "level_editor/level_editor.h"
#include "platform/input.h"
#include "platform/present.h"

namespace level_editor {

namespace {

constexpr int KEY_ALT_F = 'f' + platform::KEY_ALT;
constexpr int LEFT_BUTTON = 1;  // bit of pointer_buttons and pointer_clicks

// Keys that pick tile codes 0..11, in this order: backquote, 1..9, 0, minus.
constexpr int PALETTE_KEYS[PALETTE_TILES] = {'`', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-'};

// A message waits for its first frame; from then on it holds the top line
// until a key is pressed.
void draw_pending_message(EditorState& state) {
    if (!state.message_pending) return;
    draw_top_line(state);
    state.message_pending = false;
    state.message_shown = true;
    state.message_new = true;
}

// Alt+F covers every level cell with the selected tile; the ring keeps BORDER.
// A fill is not painting: level_modified stays as it was. It is one step to
// undo.
void fill_level(EditorState& state, engine::Game& game) {
    uint8_t before[engine::GRID_CELLS];
    std::memcpy(before, game.play_grid, sizeof before);
    for (int row = 0; row < engine::LEVEL_ROWS; ++row) {
        for (int column = 0; column < engine::LEVEL_COLUMNS; ++column) {
            game.play_grid[engine::level_cell(row, column)] = static_cast<uint8_t>(state.selected_tile);
        }
    }
    if (std::memcmp(before, game.play_grid, sizeof before) != 0) state.history.remember(before);
    state.redraw_count = FIELD_REDRAW_FRAMES;
}

int cell_under_pointer() {
    return engine::level_cell((frame::state.pointer.y - FIELD_TOP) / CELL_SIZE, (frame::state.pointer.x - FIELD_LEFT) / CELL_SIZE);
}

// Painting runs only while a press that began in the field is held and the
// pointer is in the field: a drag from the palette paints nothing, and a drag
// that leaves the field waits until it comes back. A button pressed and let
// go within one frame (a touchpad's tap) counts as held for that frame. A
// press is one step to undo, however many cells it paints.
void paint(EditorState& state, engine::Game& game, int area) {
    const int buttons = frame::state.pointer.buttons | frame::state.pointer.clicks;
    if (buttons == 0 || state.press.area != AREA_FIELD || area != AREA_FIELD) return;
    const uint8_t code = (state.press.buttons & LEFT_BUTTON) ? static_cast<uint8_t>(state.selected_tile)
                                                              : static_cast<uint8_t>(engine::EMPTY);
    const int cell = cell_under_pointer();
    if (game.play_grid[cell] == code) return;
    if (!state.press_remembered) {
        state.history.remember(game.play_grid);
        state.press_remembered = true;
    }
    game.play_grid[cell] = code;
    // The cell's right, lower and lower-right neighbours carry its shadow.
    frame::draw_cell(game, cell);
    frame::draw_cell(game, cell + 1);
    frame::draw_cell(game, cell + engine::GRID_COLUMNS);
    frame::draw_cell(game, cell + engine::GRID_COLUMNS + 1);
    state.level_modified = true;
}

}  // namespace

void editor_draw_step(frame::ShownGame& shown) {
    EditorState& state = editor;
    solver_step(state);
    draw_pending_message(state);
    if (platform::key_pressed(KEY_ALT_F)) fill_level(state, shown.game);
    if (state.redraw_count > 0) {
        state.redraw_count -= 1;
        frame::draw_play_field(shown.game, shown.active);
        platform::update_screen();
    }

    const int area = area_at(frame::state.pointer.x, frame::state.pointer.y);
    if (frame::state.pointer.clicks != 0) {
        state.press = PressRecord{frame::state.pointer.clicks, frame::state.pointer.x, frame::state.pointer.y, area};
        state.press_remembered = false;
        if (area != AREA_NONE && area != AREA_FIELD && area != state.selected_tile) select_tile(state, area);
    }
    paint(state, shown.game, area);

    // Every press counts, also a tap shorter than a frame.
    for (int tile = 0; tile < PALETTE_TILES; ++tile) {
        if (platform::key_pressed(PALETTE_KEYS[tile]) && tile != state.selected_tile) select_tile(state, tile);
    }
}

}  // namespace level_editor
