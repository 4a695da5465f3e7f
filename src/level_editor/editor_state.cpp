#include "level_editor/editor_state.h"

#include <cstdio>
#include <cstring>

#include "frame/shown_game.h"
#include "engine/tiles.h"
#include "frame/dirty_rects.h"
#include "frame/status_lines.h"
#include "frame/frame_state.h"
#include "level_editor/editor_screen.h"
#include "level_editor/level_editor.h"
#include "platform/draw.h"
#include "platform/font.h"

namespace level_editor {

namespace {

constexpr const char* LEVEL_LINE_FORMAT = "level %04d   l=load w=write spc=try esc=exit ->=inc lev <-=dec lev";

// Pads with spaces to the full line; a text too long for it is cut.
void set_message_text(int leading_spaces, const char* text) {
    char* out = editor.editor_message;
    int n = 0;
    for (; n < leading_spaces && n < MESSAGE_LENGTH; ++n) out[n] = ' ';
    for (const char* c = text; *c != '\0' && n < MESSAGE_LENGTH; ++c) out[n++] = *c;
    for (; n < MESSAGE_LENGTH; ++n) out[n] = ' ';
    out[MESSAGE_LENGTH] = '\0';
}

}  // namespace

EditorState editor;

void editor_init() {
    for (int cell = 0; cell < engine::GRID_CELLS; ++cell) {
        const int row = cell / engine::GRID_COLUMNS;
        const int column = cell % engine::GRID_COLUMNS;
        const bool inside = row >= 1 && row <= engine::LEVEL_ROWS && column >= 2 && column < engine::LEVEL_COLUMNS + 2;
        editor.editor_grid[cell] = inside ? engine::EMPTY : engine::BORDER;
    }
    editor.selected_tile = engine::BRICK;
    editor.level_modified = false;
    set_message_text(0, "");
    editor.message_pending = false;
    editor.message_timer = 0;
    editor.redraw_count = 0;
    editor.press = PressRecord{0, 0, 0, AREA_NONE};
}

void show_message(const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    set_message_text(length < MESSAGE_LENGTH ? (MESSAGE_LENGTH - length) / 2 : 0, text);
    editor.message_pending = true;
}

void format_level_line(int level) {
    char line[MESSAGE_LENGTH + 1];
    std::snprintf(line, sizeof line, LEVEL_LINE_FORMAT, level);
    set_message_text(0, line);
}

void draw_top_line() {
    for (int i = 0; i < MESSAGE_LENGTH; ++i) {
        platform::draw_glyph(frame::STATUS_LINE_X + platform::GLYPH_WIDTH * i, TOP_LINE_Y, editor.editor_message[i]);
    }
    frame::state.status_lines[frame::TOP_STATUS_LINE].changed = true;
}

int area_at(int x, int y) {
    if (x >= FIELD_LEFT && x < FIELD_RIGHT && y >= FIELD_TOP && y < FIELD_BOTTOM) return AREA_FIELD;
    if (y < PALETTE_Y || y > PALETTE_Y + PALETTE_ENTRY_SIZE - 1) return AREA_NONE;
    for (int i = 0; i < PALETTE_TILES; ++i) {
        const int left = palette_x(i);
        if (x >= left && x <= left + PALETTE_ENTRY_SIZE - 1) return i;
    }
    return AREA_NONE;
}

void select_tile(int tile) {
    draw_palette_outline(editor.selected_tile, OUTLINE_DARKEST);
    editor.selected_tile = tile;
    draw_palette_outline(tile, OUTLINE_BRIGHTEST);
    frame::request_full_update();
}

void keep_drawing(const engine::Game& game) { std::memcpy(editor.editor_grid, game.play_grid, sizeof editor.editor_grid); }
void restore_drawing(engine::Game& game) { std::memcpy(game.play_grid, editor.editor_grid, sizeof game.play_grid); }

}  // namespace level_editor
