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

// A message waits for its first frame; after 120 frames the level line
// comes back.
void update_top_line(int level) {
    if (editor.message_pending) {
        draw_top_line();
        editor.message_pending = false;
        editor.message_timer = MESSAGE_FRAMES;
        return;
    }
    if (editor.message_timer <= 0) return;
    editor.message_timer -= 1;
    if (editor.message_timer == 0) {
        format_level_line(level);
        draw_top_line();
    }
}

// Alt+F covers every level cell with the selected tile; the ring keeps BORDER.
// A fill is not painting: level_modified stays as it was.
void fill_level(engine::Game& game) {
    for (int row = 0; row < engine::LEVEL_ROWS; ++row) {
        for (int column = 0; column < engine::LEVEL_COLUMNS; ++column) {
            game.play_grid[engine::level_cell(row, column)] = static_cast<uint8_t>(editor.selected_tile);
        }
    }
    editor.redraw_count = FIELD_REDRAW_FRAMES;
}

int cell_under_pointer() {
    return engine::level_cell((frame::state.pointer.y - FIELD_TOP) / CELL_SIZE,
                              (frame::state.pointer.x - FIELD_LEFT) / CELL_SIZE);
}

// Painting runs only while a press that began in the field is held and the
// pointer is in the field: a drag from the palette paints nothing, and a drag
// that leaves the field waits until it comes back. A button pressed and let
// go within one frame (a touchpad's tap) counts as held for that frame.
void paint(engine::Game& game, int area) {
    const int buttons = frame::state.pointer.buttons | frame::state.pointer.clicks;
    if (buttons == 0 || editor.press.area != AREA_FIELD || area != AREA_FIELD) return;
    const uint8_t code = (editor.press.buttons & LEFT_BUTTON) ? static_cast<uint8_t>(editor.selected_tile)
                                                               : static_cast<uint8_t>(engine::EMPTY);
    const int cell = cell_under_pointer();
    if (game.play_grid[cell] == code) return;
    game.play_grid[cell] = code;
    // The cell's right, lower and lower-right neighbours carry its shadow.
    frame::draw_cell(game, cell);
    frame::draw_cell(game, cell + 1);
    frame::draw_cell(game, cell + engine::GRID_COLUMNS);
    frame::draw_cell(game, cell + engine::GRID_COLUMNS + 1);
    editor.level_modified = true;
}

}  // namespace

void editor_draw_step(frame::ShownGame& shown) {
    solver_step(shown.game);
    update_top_line(shown.level);
    if (platform::key_pressed(KEY_ALT_F)) fill_level(shown.game);
    if (editor.redraw_count > 0) {
        editor.redraw_count -= 1;
        frame::draw_play_field(shown.game, shown.active);
        platform::update_screen();
    }

    const int area = area_at(frame::state.pointer.x, frame::state.pointer.y);
    if (frame::state.pointer.clicks != 0) {
        editor.press = PressRecord{frame::state.pointer.clicks, frame::state.pointer.x, frame::state.pointer.y, area};
        if (area != AREA_NONE && area != AREA_FIELD && area != editor.selected_tile) select_tile(area);
    }
    paint(shown.game, area);

    // Every press counts, also a tap shorter than a frame.
    for (int tile = 0; tile < PALETTE_TILES; ++tile) {
        if (platform::key_pressed(PALETTE_KEYS[tile]) && tile != editor.selected_tile) select_tile(tile);
    }
}

}  // namespace level_editor
