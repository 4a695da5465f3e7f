#include "archive/level_save.h"
#include "frame/shown_game.h"
#include "engine/level.h"
#include "engine/play_grid.h"
#include "flow/attract.h"
#include "flow/play.h"
#include "frame/frame_state.h"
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

// The level line comes back on the next frame, with the new number.
void show_level_number() { editor.message_timer = 1; }

// A level that cannot be read leaves the drawing, the screen and the
// modified mark as they were.
void load_level() {
    if (!frame::decode_level(frame::current_level)) return;
    editor.level_modified = false;
    editor.redraw_count = FIELD_REDRAW_FRAMES;
}

// The archive writer rebuilds the file beside the old one, so a refused or
// failed save leaves the archive as it was.
void save_level(bool overwrite) {
    if (const char* broken = validate_level()) {
        show_message(broken);
        return;
    }
    const int level = frame::current_level;
    if (level == 0) {
        show_message("cannot write level 0");
        return;
    }
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    encode_level(record);
    switch (archive::save_level_record(level, record, overwrite)) {
    case archive::LEVEL_SAVED:
        // The drawing is now what the archive holds: nothing left unsaved.
        editor.level_modified = false;
        show_message("level saved");
        break;
    case archive::LEVEL_EXISTS:
        show_message("use alt-w to overwrite existing level");
        break;
    case archive::LEVEL_NOT_SAVED:
        show_message("could not write level");
        break;
    }
}

void leave_editor() {
    frame::erase_sprites();
    platform::clear_screen();
    keep_drawing();
    flow::start_attract();
}

void try_out() {
    if (const char* broken = validate_level()) {
        show_message(broken);
        return;
    }
    keep_drawing();
    platform::clear_screen();
    flow::start_play();
    frame::mode_handler = tryout_handler;
}

// The first key of the list that applies; a bracket key with unsaved
// painting does not apply and lets the later keys be examined.
void handle_key() {
    using platform::key_pressed;
    int& level = frame::current_level;
    if (key_pressed(platform::KEY_ESCAPE)) {
        if (!cancel_solving()) leave_editor();
        return;
    }
    if (key_pressed(platform::KEY_SPACE)) {
        if (!replay_found_run()) try_out();
        return;
    }
    if (key_pressed(platform::KEY_LEFT)) {
        if (level > 1) {
            level -= 1;
            show_level_number();
        }
        return;
    }
    if (key_pressed(KEY_PREVIOUS_AND_LOAD) && !editor.level_modified) {
        if (level > 1) {
            level -= 1;
            show_level_number();
        }
        load_level();
        return;
    }
    if (key_pressed(platform::KEY_RIGHT)) {
        level += 1;
        show_level_number();
        return;
    }
    if (key_pressed(KEY_NEXT_AND_LOAD) && !editor.level_modified) {
        level += 1;
        show_level_number();
        load_level();
        return;
    }
    if (key_pressed(KEY_LOAD) || key_pressed(KEY_ALT_LOAD)) {
        if (!editor.level_modified || key_pressed(KEY_ALT_LOAD)) {
            load_level();
        } else {
            show_message("use alt-l to load over current level");
        }
    }
}

}  // namespace

const char* validate_level() { return archive::validate_play_grid(frame::game.play_grid); }

void editor_handler(int, int) {
    handle_key();
    // Looked at even when Escape or Space has just left the editor: the grid
    // is then a prepared one without its hero start, which validation refuses.
    if (platform::key_pressed(KEY_WRITE) || platform::key_pressed(KEY_ALT_WRITE)) {
        save_level(platform::key_pressed(KEY_ALT_WRITE));
    }
}

}  // namespace level_editor
