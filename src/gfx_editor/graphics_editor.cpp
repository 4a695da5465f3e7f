// Entering and leaving the editor, and the mode step's keys: Escape,
// Shift+S and the set switches.
#include "gfx_editor/graphics_editor.h"

#include <cstring>
#include <type_traits>

#include "frame/mode.h"
#include "frame/dirty_rects.h"
#include "frame/sprites.h"
#include "gfx_editor/editor_keys.h"
#include "gfx_editor/editor_layout.h"
#include "gfx_editor/editor_screen.h"
#include "gfx_editor/editor_state.h"
#include "gfx_editor/undo_history.h"
#include "picture/artwork_save.h"
#include "picture/artwork_set.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/key_tables.h"
#include "platform/palette.h"
#include "platform/tile_bank.h"
#include "platform/present.h"

namespace gfx_editor {

EditorState editor;

namespace {

constexpr int START_LEFT_COLOUR = 1;
constexpr int START_RIGHT_COLOUR = 0;
constexpr int START_BRUSH_SHAPE = 1;
constexpr int KEY_SAVE = 'S';                             // Shift+S arrives as the capital
constexpr int KEY_FIRST_SET = '1' + platform::KEY_ALT;  // Alt-1 .. Alt-4
constexpr const char* SAVED_NOTE = " saved";
constexpr const char* NOT_SAVED_NOTE = " not saved, see error.log";

// Rebuilds what the game draws with from all four sets, so it sees the edits.
void leave_editor(frame::ShownGame& shown) {
    frame::erase_sprites();
    platform::clear_screen();
    platform::update_screen();
    platform::reset_palette();
    for (int set = 0; set < picture::ARTWORK_SET_COUNT; ++set) picture::merge_artwork_palette(set);
    platform::install_palette();
    picture::build_tile_bank();
    frame::switch_mode(shown, frame::MODE_ATTRACT);
}

bool any_unsaved() {
    for (bool unsaved : editor.unsaved) {
        if (unsaved) return true;
    }
    return false;
}

// The set to switch to this frame, the lowest of those asked for; -1 for none.
int set_asked_for() {
    for (int set = 0; set < picture::ARTWORK_SET_COUNT; ++set) {
        if (platform::key_pressed(KEY_FIRST_SET + set)) return set;
    }
    return -1;
}

// The tile number stays. The previous set's tile is the last step to undo:
// undo then copies it into this set (a way to carry a tile across sets).
void switch_set(int set) {
    frame::erase_sprites();
    editor.undo.remember(editor.working_tile);
    editor.current_set = set;
    read_picture_tile(set, editor.current_tile, editor.working_tile);
    std::memcpy(editor.stroke_base, editor.working_tile, TILE_PIXELS);
    redraw_graphics_editor();
    frame::save_sprite_backgrounds();
    frame::draw_sprites();
    platform::update_screen();
}

}  // namespace

void init_graphics_editor() {
    // All of it is plain bytes, its undo history's counts among them: zero is
    // the state of a fresh editor.
    static_assert(std::is_trivially_copyable<EditorState>::value, "the editor's state is reset by bytes");
    std::memset(static_cast<void*>(&editor), 0, sizeof editor);
    editor.chooser_x = chooser_tile_x(0);
    editor.chooser_y = chooser_tile_y(0);
    editor.drawing.left_colour = START_LEFT_COLOUR;
    editor.drawing.right_colour = START_RIGHT_COLOUR;
    editor.tool = TOOL_BRUSH;
    editor.drawing.brush_shape = START_BRUSH_SHAPE;
}

void enter_graphics_editor(frame::ShownGame&) {
    frame::erase_sprites();
    read_picture_tile(editor.current_set, editor.current_tile, editor.working_tile);
    std::memcpy(editor.stroke_base, editor.working_tile, TILE_PIXELS);
    editor.undo.clear();
    editor.asking_to_leave = false;
    editor.previous_region = REGION_NONE;
    editor.press_region = REGION_NONE;
    editor.pick_mode = PICK_NONE;
    editor.shown_first = -1;
    editor.shown_second = -1;
    redraw_graphics_editor();
    platform::update_screen();
}

void graphics_editor_step(frame::ShownGame& shown) {
    if (platform::key_pressed(platform::KEY_ESCAPE)) {
        // Unsaved changes are asked about once; Escape again leaves.
        if (any_unsaved() && !editor.asking_to_leave) {
            editor.asking_to_leave = true;
            draw_caption_text(LEAVE_QUESTION);
            frame::request_full_update();
            return;
        }
        leave_editor(shown);
        return;  // attract mode owns the screen now
    }
    if (platform::key_pressed(KEY_SAVE)) {
        if (picture::save_artwork_set(editor.current_set) == 0) {
            editor.unsaved[editor.current_set] = false;
            editor.asking_to_leave = editor.asking_to_leave && any_unsaved();
            if (!editor.asking_to_leave) show_caption_note(SAVED_NOTE);
        } else {
            // The failure takes the question's place; Escape asks again.
            editor.asking_to_leave = false;
            show_caption_note(NOT_SAVED_NOTE);
        }
    }
    const int set = set_asked_for();
    if (set >= 0) switch_set(set);
}

}  // namespace gfx_editor
