/*
 * Turns the keys pressed this frame into editor actions through a table that pairs each key with a
 * condition and a function. Everything works on the shared editor state. The frame step calls it
 * after drawing and the hover preview but before the stroke's end and the write-back, so an action
 * that changes the tile only has to set tile_changed for the picture and view to follow in the
 * same frame.
 */
#include "gfx_editor/editor_keys.h"

#include <cstring>

#include "frame/dirty_rects.h"
#include "gfx_editor/editor_screen.h"
#include "gfx_editor/editor_state.h"
#include "gfx_editor/editor_text.h"
#include "gfx_editor/editor_tools.h"
#include "gfx_editor/graphics_editor.h"
#include "gfx_editor/undo_history.h"
#include "picture/artwork_set.h"
#include "picture/picture_reader.h"
#include "platform/input.h"
#include "platform/palette.h"

namespace gfx_editor {

namespace {

constexpr int SMALLEST_SHAPE = 1;
constexpr int LARGEST_SHAPE = BRUSH_SHAPE_COUNT;

bool always() { return true; }
bool shape_above_one() { return editor.drawing.brush_shape > SMALLEST_SHAPE; }
// The custom brush is shape 0 and fails here and in shape_above_one, so stepping never leaves it:
// the range walked is 1 to 6.
bool shape_can_grow() {
    return editor.drawing.brush_shape >= SMALLEST_SHAPE && editor.drawing.brush_shape < LARGEST_SHAPE;
}
// Also true for the custom brush, which gives a way back from it to the built-in shapes.
bool shape_not_one() { return editor.drawing.brush_shape != SMALLEST_SHAPE; }
bool custom_brush_off() { return editor.drawing.brush_shape != CUSTOM_BRUSH_SHAPE; }

void choose_line() { choose_tool(TOOL_LINE); }
void choose_rectangle() { choose_tool(TOOL_RECTANGLE); }
void choose_brush() { choose_tool(TOOL_BRUSH); }
void choose_fill() {
    choose_tool(TOOL_FILL);
    // Fill has no hover preview of its own, so the write-back must clear the one left by the
    // former tool.
    editor.tile_changed = true;
}
void smaller_shape() { choose_brush_shape(editor.drawing.brush_shape - 1); }
void larger_shape() { choose_brush_shape(editor.drawing.brush_shape + 1); }
void smallest_shape() {
    choose_brush_shape(SMALLEST_SHAPE);
    if (editor.tool != TOOL_LINE && editor.tool != TOOL_BRUSH) choose_tool(TOOL_BRUSH);
}
void pick_left_colour() {
    editor.pick_mode = PICK_LEFT;
    editor.tile_changed = true;  // the write-back takes any hover preview off the view
}

struct EditorKey {
    int code;
    bool (*applies)();
    void (*act)();
};

// "[" and "]" come first, outside the table. A capital carries the Shift of
// its own press, so Shift+B and Shift+L act even when Shift is let go within
// the same frame.
constexpr EditorKey EDITOR_KEYS[] = {
    {'u', always, undo},
    {KEY_REDO, always, redo},
    {'v', always, choose_line},
    {'x', always, mirror_left_to_right},
    {'y', always, flip_top_to_bottom},
    {'z', always, rotate_clockwise},
    {'b', always, choose_select_tool},
    {KEY_CUSTOM_BRUSH, custom_brush_off, use_custom_brush},
    {'f', always, choose_fill},
    {'r', always, choose_rectangle},
    {KEY_RELOAD, always, reload_current_set},
    {'-', shape_above_one, smaller_shape},
    {'=', shape_can_grow, larger_shape},
    {'.', shape_not_one, smallest_shape},
    {'d', always, choose_brush},
    {',', always, pick_left_colour},
};

}  // namespace

void handle_editor_keys() {
    const bool darker = platform::key_pressed('[');
    // With both keys down the darker step wins.
    if (darker || platform::key_pressed(']')) set_left_colour(editor.drawing.left_colour + (darker ? -1 : 1));
    for (const EditorKey& key : EDITOR_KEYS) {
        // The condition is tested at the key's turn, so it sees what earlier entries did this
        // frame.
        if (platform::key_pressed(key.code) && key.applies()) key.act();
    }
}

void reload_current_set() {
    // A failure keeps the set as it was.
    if (picture::load_artwork_set(editor.current_set) == nullptr) editor.unsaved[editor.current_set] = false;
    // Cleared even when loading failed.
    editor.undo.clear();
    platform::set_palette(picture::artwork_sets[editor.current_set].palette);
    match_text_colours();
    draw_chooser_tiles();
    update_view(editor.working_tile);
    // Without this, the next write-back would put the old pixels over the reloaded picture.
    read_picture_tile(editor.current_set, editor.current_tile, editor.working_tile);
    update_view(editor.working_tile);
    frame::request_full_update();
}

}  // namespace gfx_editor
