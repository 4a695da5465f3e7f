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

// The level line comes back on the next frame, with the new number.
void show_level_number() { editor.message_timer = 1; }

// A level that cannot be read leaves the drawing, the screen and the
// modified mark as they were.
void load_level(frame::ShownGame& shown) {
    if (!frame::decode_level(shown, shown.level)) return;
    editor.level_modified = false;
    editor.redraw_count = FIELD_REDRAW_FRAMES;
}

// The archive writer rebuilds the file beside the old one, so a refused or
// failed save leaves the archive as it was.
void save_level(const frame::ShownGame& shown, bool overwrite) {
    if (const char* broken = validate_level(shown.game)) {
        show_message(broken);
        return;
    }
    const int level = shown.level;
    if (level == 0) {
        show_message("cannot write level 0");
        return;
    }
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    encode_level(shown.game, record);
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

void leave_editor(frame::ShownGame& shown) {
    frame::erase_sprites();
    platform::clear_screen();
    keep_drawing(shown.game);
    frame::switch_mode(shown, frame::MODE_ATTRACT);
}

void try_out(frame::ShownGame& shown) {
    if (const char* broken = validate_level(shown.game)) {
        show_message(broken);
        return;
    }
    keep_drawing(shown.game);
    platform::clear_screen();
    frame::switch_mode(shown, frame::MODE_TRYOUT);
}

// The first key of the list that applies; a bracket key with unsaved
// painting does not apply and lets the later keys be examined.
void handle_key(frame::ShownGame& shown) {
    using platform::key_pressed;
    int& level = shown.level;
    if (key_pressed(platform::KEY_ESCAPE)) {
        if (!cancel_solving()) leave_editor(shown);
        return;
    }
    if (key_pressed(platform::KEY_SPACE)) {
        if (!replay_found_run(shown)) try_out(shown);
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
        load_level(shown);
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
        load_level(shown);
        return;
    }
    if (key_pressed(KEY_LOAD) || key_pressed(KEY_ALT_LOAD)) {
        if (!editor.level_modified || key_pressed(KEY_ALT_LOAD)) {
            load_level(shown);
        } else {
            show_message("use alt-l to load over current level");
        }
    }
}

}  // namespace

const char* validate_level(const engine::Game& game) { return archive::validate_play_grid(game.play_grid); }

void editor_step(frame::ShownGame& shown) {
    handle_key(shown);
    // Looked at even when Escape or Space has just left the editor: the grid
    // is then a prepared one without its hero start, which validation refuses.
    if (platform::key_pressed(KEY_WRITE) || platform::key_pressed(KEY_ALT_WRITE)) {
        save_level(shown, platform::key_pressed(KEY_ALT_WRITE));
    }
}

}  // namespace level_editor
