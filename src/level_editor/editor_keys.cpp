#include <cstring>

#include "archive/level_save.h"
#include "frame/shown_game.h"
#include "engine/level.h"
#include "engine/play_grid.h"
#include "frame/mode.h"
#include "frame/sprites.h"
#include "level_editor/editor_solver.h"
#include "level_editor/editor_state.h"
#include "level_editor/level_editor.h"
#include "level_editor/level_encoding.h"
#include "archive/level_validation.h"
#include "platform/draw.h"
#include "platform/input.h"

namespace level_editor {

namespace {

constexpr int KEY_PREVIOUS_AND_LOAD = '[';
constexpr int KEY_NEXT_AND_LOAD = ']';
constexpr int KEY_LOAD = 'l';
constexpr int KEY_ALT_LOAD = 'l' + platform::KEY_ALT;
constexpr int KEY_WRITE = 'w';
constexpr int KEY_ALT_WRITE = 'w' + platform::KEY_ALT;
constexpr int KEY_ALT_SOLVE = 's' + platform::KEY_ALT;
constexpr int KEY_UNDO = 'u';
constexpr int KEY_REDO = 'U';  // Shift+U arrives as the capital

// A level that cannot be read leaves the drawing, the screen and the
// modified mark as they were. A load that changes the drawing is one step to
// undo: undo brings back what was drawn before it.
void load_level(EditorState& state, frame::ShownGame& shown) {
    uint8_t before[engine::GRID_CELLS];
    std::memcpy(before, shown.game.play_grid, sizeof before);
    if (!frame::decode_level(shown, shown.level)) return;
    if (std::memcmp(before, shown.game.play_grid, sizeof before) != 0) state.history.remember(before);
    state.level_modified = false;
    state.redraw_count = FIELD_REDRAW_FRAMES;
}

// The archive writer rebuilds the file beside the old one, so a refused or
// failed save leaves the archive as it was.
void save_level(EditorState& state, const frame::ShownGame& shown, bool overwrite) {
    if (const char* broken = validate_level(shown.game)) {
        show_message(state, broken);
        return;
    }
    const int level = shown.level;
    if (level == 0) {
        show_message(state, "cannot write level 0");
        return;
    }
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    encode_level(shown.game, record);
    switch (archive::save_level_record(level, record, overwrite)) {
    case archive::LEVEL_SAVED:
        // The drawing is now what the archive holds: nothing left unsaved.
        state.level_modified = false;
        show_message(state, "level saved");
        break;
    case archive::LEVEL_EXISTS:
        show_message(state, "use alt-w to overwrite existing level");
        break;
    case archive::LEVEL_NOT_SAVED:
        show_message(state, "could not write level");
        break;
    }
}

// Undo or redo of a change to the drawing. What it brings back differs from
// what was loaded or saved, as far as the editor knows: it counts as painting.
void step_history(EditorState& state, engine::Game& game, bool forward) {
    const bool stepped = forward ? state.history.redo(game.play_grid) : state.history.undo(game.play_grid);
    if (!stepped) {
        show_message(state, forward ? "nothing to redo" : "nothing to undo");
        return;
    }
    // A press still held paints on as a step of its own.
    state.press_remembered = false;
    state.level_modified = true;
    state.redraw_count = FIELD_REDRAW_FRAMES;
}

void leave_editor(EditorState& state, frame::ShownGame& shown) {
    frame::erase_sprites();
    platform::clear_screen();
    keep_drawing(state, shown.game);
    frame::switch_mode(shown, frame::MODE_ATTRACT);
}

void try_out(EditorState& state, frame::ShownGame& shown) {
    if (const char* broken = validate_level(shown.game)) {
        show_message(state, broken);
        return;
    }
    keep_drawing(state, shown.game);
    platform::clear_screen();
    frame::switch_mode(shown, frame::MODE_TRYOUT);
}

// The level line comes back after this frame's keys, with the new number.
void show_level_number(EditorState& state) { state.level_line_due = true; }

// The first key of the list that applies; a bracket key with unsaved
// painting does not apply and lets the later keys be examined.
void handle_key(EditorState& state, frame::ShownGame& shown) {
    using platform::key_pressed;
    int& level = shown.level;
    if (key_pressed(platform::KEY_ESCAPE)) {
        if (!cancel_solving(state)) leave_editor(state, shown);
        return;
    }
    if (key_pressed(platform::KEY_SPACE)) {
        if (!replay_found_run(state, shown)) try_out(state, shown);
        return;
    }
    if (key_pressed(platform::KEY_LEFT)) {
        if (level > 1) {
            level -= 1;
            show_level_number(state);
        }
        return;
    }
    if (key_pressed(KEY_PREVIOUS_AND_LOAD) && !state.level_modified) {
        if (level > 1) {
            level -= 1;
            show_level_number(state);
        }
        load_level(state, shown);
        return;
    }
    if (key_pressed(platform::KEY_RIGHT)) {
        level += 1;
        show_level_number(state);
        return;
    }
    if (key_pressed(KEY_NEXT_AND_LOAD) && !state.level_modified) {
        level += 1;
        show_level_number(state);
        load_level(state, shown);
        return;
    }
    if (key_pressed(KEY_LOAD) || key_pressed(KEY_ALT_LOAD)) {
        if (!state.level_modified || key_pressed(KEY_ALT_LOAD)) {
            load_level(state, shown);
        } else {
            show_message(state, "use alt-l to load over current level");
        }
    }
}

// The keys that act on the drawing as it is: undo, redo and the search.
void handle_drawing_keys(EditorState& state, frame::ShownGame& shown) {
    if (platform::key_pressed(KEY_UNDO)) step_history(state, shown.game, false);
    if (platform::key_pressed(KEY_REDO)) step_history(state, shown.game, true);
    if (platform::key_pressed(KEY_ALT_SOLVE)) start_search(state, shown.game);
}

// A key the person pressed for the editor: not Shift, Ctrl or Alt on its own,
// nor the frame loop's screenshot and full screen keys (a screenshot shows
// the message).
bool editor_key_pressed() {
    for (int i = 0; i < platform::pressed_count(); ++i) {
        const int code = platform::pressed_key(i);
        const bool frame_loop_key = code == platform::KEY_ALT_C || code == platform::KEY_ALT_RETURN;
        if (!platform::is_modifier(code) && !frame_loop_key) return true;
    }
    return false;
}

// After the keys: a message shown before this frame gives the top line back
// to the level line at the next key, unless the key brought a message of its
// own; a new level number is shown at once.
void update_top_line(EditorState& state, int level) {
    const bool key_ends_message = state.message_shown && !state.message_new && editor_key_pressed();
    if (!state.message_pending && (state.level_line_due || key_ends_message)) show_level_line(state, level);
    state.level_line_due = false;
    state.message_new = false;
}

}  // namespace

const char* validate_level(const engine::Game& game) { return archive::validate_play_grid(game.play_grid); }

void editor_step(frame::ShownGame& shown) {
    EditorState& state = editor;
    handle_key(state, shown);
    const bool editing = frame::current_mode_id() == frame::MODE_LEVEL_EDITOR;
    if (editing) handle_drawing_keys(state, shown);
    // Looked at even when Escape or Space has just left the editor: the grid
    // is then a prepared one without its hero start, which validation refuses.
    if (platform::key_pressed(KEY_WRITE) || platform::key_pressed(KEY_ALT_WRITE)) {
        save_level(state, shown, platform::key_pressed(KEY_ALT_WRITE));
    }
    if (editing) update_top_line(state, shown.level);
}

}  // namespace level_editor
