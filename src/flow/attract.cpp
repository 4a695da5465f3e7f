#include "flow/attract.h"

#include <cstdio>

#include "archive/best_scores.h"
#include "archive/demo_runs.h"
#include "archive/player_name.h"
#include "frame/shown_game.h"
#include "engine/game_tick.h"
#include "engine/level.h"
#include "engine/movie.h"
#include "files/config.h"
#include "flow/attract_prompt.h"
#include "flow/jingle.h"
#include "flow/key_remap.h"
#include "flow/name_entry.h"
#include "flow/play.h"
#include "flow/title.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "gfx_editor/graphics_editor.h"
#include "level_editor/level_editor.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/present.h"

namespace flow {

int start_level = 1;

namespace {

constexpr int START_BUTTON = 13;  // the handheld's button that starts a game
constexpr int MENU_TOP = 150;
constexpr int KEY_F2 = platform::KEY_F1 + 1;
constexpr int KEY_F3 = platform::KEY_F1 + 2;
constexpr int KEY_F4 = platform::KEY_F1 + 3;
constexpr int KEY_F5 = platform::KEY_F1 + 4;
constexpr int KEY_F7 = platform::KEY_F1 + 6;
constexpr int KEY_F8 = platform::KEY_F1 + 7;
constexpr int KEY_F10 = platform::KEY_F1 + 9;

constexpr const char* menu_lines[] = {
    "",
    "F1,SPC    START GAME AT FIRST UNSOLVED LEVEL",
    "F2        GRAPHICS EDITOR",
    "F3        LEVEL EDITOR",
    "F4        START LEVEL 1",
    "F5        CHANGE PLAYER NAME",
    "F7        DEMO PREVIOUS LEVEL",
    "F8        DEMO NEXT LEVEL",
    "F10       REMAP MOVEMENT KEYS",
    "ESC       RETURN TO DEMO",
    "ALT-X     EXIT GAME",
};

constexpr const char* NAME_NOT_SAVED_TEXT = "THE PLAYER NAME COULD NOT BE SAVED: SEE ERROR.LOG";
constexpr const char* KEYS_NOT_SAVED_TEXT = "THE KEYS COULD NOT BE SAVED: SEE ERROR.LOG";

// A line below the menu, after a blank one.
void draw_menu_notice(const char* text) {
    platform::text_y += platform::LINE_SPACING;
    platform::draw_centred_line(text);
}

void open_graphics_editor() {
    if (frame::game_active) frame::stop_play();
    frame::mode_handler = gfx_editor::graphics_editor_mode;
    gfx_editor::enter_graphics_editor();
}

void open_level_editor() {
    frame::stop_play();
    level_editor::enter_editor();
}

void play_from_first_unsolved_level() {
    frame::mode_handler = play_handler;
    select_level(archive::first_unsolved_level());
    start_play();
}

void play_from_start_level() {
    frame::mode_handler = play_handler;
    select_level(start_level);
    start_play();
}

int next_demonstration = 0;

void show_next_demonstration() {
    frame::stop_play();
    frame::current_level = next_demonstration;
    start_attract();
}

// The next demonstration; a run that passed its level gets the victory
// jingle first, a replay that did not pass and a step by hand go on at once.
void demonstrate_level(int level, bool passed) {
    next_demonstration = level;
    if (passed) {
        start_jingle(platform::SOUND_VICTORY, show_next_demonstration);
    } else {
        show_next_demonstration();
    }
}

// F1, Space in the menu, or the controller's start button.
bool start_pressed() {
    return platform::key_pressed(platform::KEY_F1) || platform::key_pressed(files::settings.padstart) ||
           platform::joystick_button(START_BUTTON);
}

// A replay that cannot pass any more: the hero died (a movie recorded on a
// level edited since) or the recorded actions are used up. Attract mode then
// moves on as after a pass, so the demonstration never sticks.
bool replay_over() { return frame::game.hero_died != 0 || engine::movie_exhausted(frame::game, frame::movie); }

}  // namespace

void start_attract() {
    frame::mode_handler = attract_handler;
    frame::live_play = false;
    frame::game_active = true;
    const int level = frame::current_level;
    if (level > 0 && (!frame::decode_level(level) || !archive::has_demonstration_run(level))) frame::current_level = 0;
    frame::decode_level(frame::current_level);
    frame::erase_sprites();
    frame::prepare_level();
    show_prepared_level();
    start_attract_prompt();
}

void draw_menu() {
    frame::erase_sprites();
    platform::clear_screen();
    draw_title();
    char player_line[8 + archive::PLAYER_NAME_BYTES];
    std::snprintf(player_line, sizeof player_line, "PLAYER:%s", archive::player_name);
    platform::text_y = MENU_TOP;
    platform::draw_left_line(player_line);
    for (const char* line : menu_lines) platform::draw_left_line(line);
}

void attract_handler(int, int) {
    using platform::key_pressed;
    attract_prompt_step();
    const bool leaving = key_pressed(platform::KEY_SPACE) || start_pressed() || key_pressed(KEY_F2) ||
                         key_pressed(KEY_F3) || key_pressed(KEY_F4);
    if (jingle_pending()) {
        if (!leaving && !key_pressed(KEY_F7) && !key_pressed(KEY_F8)) {
            update_jingle();
            return;
        }
        // A key pressed while the jingle plays: the next demonstration
        // comes now, and then the key acts on it.
        finish_jingle();
    }
    if (key_pressed(platform::KEY_SPACE)) {
        frame::stop_play();
        draw_menu();
        platform::update_screen();
        frame::mode_handler = menu_handler;
        return;
    }
    if (start_pressed()) {
        frame::stop_play();
        play_from_first_unsolved_level();
        return;
    }
    if (key_pressed(KEY_F2)) {
        open_graphics_editor();
        return;
    }
    if (key_pressed(KEY_F3)) {
        open_level_editor();
        return;
    }
    if (key_pressed(KEY_F4)) {
        frame::stop_play();
        play_from_start_level();
        return;
    }
    if (frame::current_level > 0 && key_pressed(KEY_F7)) {
        demonstrate_level(frame::current_level - 1, false);
        return;
    }
    if (frame::game.level_passed != 0 || key_pressed(KEY_F8) || replay_over()) {
        demonstrate_level(frame::current_level + 1, frame::game.level_passed != 0 && !key_pressed(KEY_F8));
    }
}

void menu_handler(int, int) {
    using platform::key_pressed;
    if (start_pressed() || key_pressed(platform::KEY_SPACE)) {
        play_from_first_unsolved_level();
        return;
    }
    if (key_pressed(KEY_F4)) {
        play_from_start_level();
        return;
    }
    if (key_pressed(platform::KEY_ESCAPE)) {
        start_attract();
        return;
    }
    if (key_pressed(KEY_F2)) {
        open_graphics_editor();
        return;
    }
    if (key_pressed(KEY_F5)) {
        text_entry(archive::player_name, archive::PLAYER_NAME_BYTES, NAME_PROMPT);
        // Written after every change of name, also a cancelled one.
        const bool saved = archive::save_player_name();
        draw_menu();
        if (!saved) draw_menu_notice(NAME_NOT_SAVED_TEXT);
        platform::update_screen();
        return;
    }
    if (key_pressed(KEY_F10)) {
        const bool saved = remap_keys();
        draw_menu();
        if (!saved) draw_menu_notice(KEYS_NOT_SAVED_TEXT);
        platform::update_screen();
        return;
    }
    if (key_pressed(KEY_F3)) open_level_editor();
}

}  // namespace flow
