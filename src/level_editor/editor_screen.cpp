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

void draw_editor_screen(const frame::ShownGame& shown) {
    platform::clear_screen();
    frame::draw_play_field(shown.game, shown.active);
    format_level_line(shown.level);
    draw_top_line();
    for (int i = 0; i < PALETTE_TILES; ++i) {
        // Tile code i shows as background tile i, as the field draws it.
        platform::draw_tile(palette_x(i) + PALETTE_TILE_INSET, PALETTE_Y + PALETTE_TILE_INSET, i);
    }
    draw_palette_outline(editor.selected_tile, OUTLINE_BRIGHTEST);
    frame::request_full_update();
    platform::update_screen();
}

namespace {

bool drawing_is_empty() {
    for (int row = 0; row < engine::LEVEL_ROWS; ++row) {
        for (int column = 0; column < engine::LEVEL_COLUMNS; ++column) {
            if (editor.editor_grid[engine::level_cell(row, column)] != engine::EMPTY) return false;
        }
    }
    return true;
}

}  // namespace

void show_editor(frame::ShownGame& shown) {
    frame::erase_sprites();
    restore_drawing(shown.game);
    draw_editor_screen(shown);
    frame::set_mode(frame::MODE_LEVEL_EDITOR);
    editor.redraw_count = 0;
    editor.message_timer = 0;
}

// The editor opens on the drawing kept from the last visit, not on the level
// whose number it shows: the top line says so first. It loads and saves the
// player's own levels, whatever pack was played before.
void enter_editor(frame::ShownGame& shown) {
    shown.pack = archive::LevelPack{};
    show_editor(shown);
    char message[MESSAGE_LENGTH + 1];
    std::snprintf(message, sizeof message, "%s drawing - l loads level %04d",
                  drawing_is_empty() ? "empty" : "kept", shown.level);
    show_message(message);
}

}  // namespace level_editor
