/*
 * Keeps the level editor's state between visits and offers the small operations its mode steps
 * share. Message text goes into one fixed-width buffer, which show_message only marks as pending,
 * while show_level_line draws it at once. The drawing moves between the live play grid and the
 * kept grid by whole copies. editor_init must run before the other functions use the state.
 */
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

// The level and the editor's keys; the rest are in the README and the help.
constexpr const char* LEVEL_LINE_FORMAT = "lev %04d l=load w=save spc=try alt-s=solve 0-9=tile rclick=erase u=undo";

// Pads with spaces to the full line; a text too long for it is cut.
void set_message_text(EditorState& state, int leading_spaces, const char* text) {
    char* out = state.editor_message;
    int n = 0;
    // One index runs through all three loops, so padding and text together stop at MESSAGE_LENGTH.
    // The spaces at the end overwrite what a longer earlier text left on the screen.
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
        // Row 0 and columns 0 and 1 are border, so level column 0 lies at grid column 2 and the
        // last one at LEVEL_COLUMNS + 1.
        const bool inside = row >= 1 && row <= engine::LEVEL_ROWS && column >= 2 && column < engine::LEVEL_COLUMNS + 2;
        editor.editor_grid[cell] = inside ? engine::EMPTY : engine::BORDER;
    }
    editor.selected_tile = engine::BRICK;
    editor.level_modified = false;
    set_message_text(editor, 0, "");
    editor.message_pending = false;
    editor.message_shown = false;
    editor.message_new = false;
    editor.level_line_due = false;
    editor.redraw_count = 0;
    editor.press = PressRecord{0, 0, 0, AREA_NONE};
    editor.press_remembered = false;
    editor.history.clear();
}

void show_message(EditorState& state, const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    // A text of 20 characters gets (72 - 20) / 2 = 26 spaces before it; one of 72 or more starts
    // at the left edge.
    set_message_text(state, length < MESSAGE_LENGTH ? (MESSAGE_LENGTH - length) / 2 : 0, text);
    state.message_pending = true;
}

void show_level_line(EditorState& state, int level) {
    char line[MESSAGE_LENGTH + 1];
    std::snprintf(line, sizeof line, LEVEL_LINE_FORMAT, level);
    set_message_text(state, 0, line);
    draw_top_line(state);
    // A message still pending is left so, but its text has been replaced here.
    state.message_shown = false;
}

void draw_top_line(const EditorState& state) {
    for (int i = 0; i < MESSAGE_LENGTH; ++i) {
        platform::draw_glyph(frame::STATUS_LINE_X + platform::GLYPH_WIDTH * i, TOP_LINE_Y, state.editor_message[i]);
    }
    frame::state.status_lines[frame::TOP_STATUS_LINE].changed = true;
}

int area_at(int x, int y) {
    if (x >= FIELD_LEFT && x < FIELD_RIGHT && y >= FIELD_TOP && y < FIELD_BOTTOM) return AREA_FIELD;
    if (y < PALETTE_Y || y > PALETTE_Y + PALETTE_ENTRY_SIZE - 1) return AREA_NONE;
    for (int i = 0; i < PALETTE_TILES; ++i) {
        const int left = palette_x(i);
        // Both edges count as inside; a position between two entries falls through to AREA_NONE.
        if (x >= left && x <= left + PALETTE_ENTRY_SIZE - 1) return i;
    }
    return AREA_NONE;
}

void select_tile(EditorState& state, int tile) {
    // The old outline must go before selected_tile is overwritten. Choosing the same tile again
    // still ends with the bright outline.
    draw_palette_outline(state.selected_tile, OUTLINE_DARKEST);
    state.selected_tile = tile;
    draw_palette_outline(tile, OUTLINE_BRIGHTEST);
    frame::request_full_update();
}

void keep_drawing(EditorState& state, const engine::Game& game) {
    std::memcpy(state.editor_grid, game.play_grid, sizeof state.editor_grid);
}
void restore_drawing(const EditorState& state, engine::Game& game) {
    std::memcpy(game.play_grid, state.editor_grid, sizeof game.play_grid);
}

}  // namespace level_editor
