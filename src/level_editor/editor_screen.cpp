#include "level_editor/editor_screen.h"

#include <cstdio>

#include "frame/shown_game.h"
#include "engine/play_grid.h"
#include "engine/tiles.h"
#include "frame/play_field.h"
#include "frame/dirty_rects.h"
#include "frame/mode.h"
#include "frame/sprites.h"
#include "level_editor/editor_state.h"
#include "level_editor/level_editor.h"
#include "platform/draw.h"
#include "platform/present.h"

namespace level_editor {

void draw_palette_outline(int entry, int colour) {
    platform::draw_square(palette_x(entry), PALETTE_Y, OUTLINE_SPAN, colour);
}

namespace {

bool drawing_is_empty(const EditorState& state) {
    for (int row = 0; row < engine::LEVEL_ROWS; ++row) {
        for (int column = 0; column < engine::LEVEL_COLUMNS; ++column) {
            if (state.editor_grid[engine::level_cell(row, column)] != engine::EMPTY) return false;
        }
    }
    return true;
}

// The whole editor screen: the play field, the level line and the palette.
void draw_editor_screen(EditorState& state, const frame::ShownGame& shown) {
    platform::clear_screen();
    frame::draw_play_field(shown.game, shown.active);
    show_level_line(state, shown.level);
    for (int i = 0; i < PALETTE_TILES; ++i) {
        // Tile code i shows as background tile i, as the field draws it.
        platform::draw_tile(palette_x(i) + PALETTE_TILE_INSET, PALETTE_Y + PALETTE_TILE_INSET, i);
    }
    draw_palette_outline(state.selected_tile, OUTLINE_BRIGHTEST);
    frame::request_full_update();
    platform::update_screen();
}

}  // namespace

void show_editor(frame::ShownGame& shown) {
    EditorState& state = editor;
    frame::erase_sprites();
    restore_drawing(state, shown.game);
    state.message_pending = false;
    state.message_new = false;
    state.level_line_due = false;
    draw_editor_screen(state, shown);
    frame::set_mode(frame::MODE_LEVEL_EDITOR);
    state.redraw_count = 0;
}

// The editor opens on the drawing kept from the last visit, not on the level
// whose number it shows: the top line says so first. It loads and saves the
// player's own levels, whatever pack was played before.
void enter_editor(frame::ShownGame& shown) {
    shown.pack = archive::LevelPack{};
    show_editor(shown);
    EditorState& state = editor;
    char message[MESSAGE_LENGTH + 1];
    std::snprintf(message, sizeof message, "%s drawing - l loads level %04d",
                  drawing_is_empty(state) ? "empty" : "kept", shown.level);
    show_message(state, message);
}

}  // namespace level_editor
