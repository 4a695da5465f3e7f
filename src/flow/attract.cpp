#include "flow/attract.h"

#include <cstdio>

#include "archive/level_packs.h"
#include "archive/demo_runs.h"
#include "archive/player_name.h"
#include "engine/movie.h"
#include "files/config.h"
#include "flow/archive_check.h"
#include "flow/attract_prompt.h"
#include "flow/help_screen.h"
#include "flow/jingle.h"
#include "flow/key_remap.h"
#include "flow/level_select.h"
#include "flow/name_entry.h"
#include "flow/play.h"
#include "flow/title.h"
#include "frame/frame_state.h"
#include "frame/mode.h"
#include "frame/shown_game.h"
#include "frame/sprites.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/present.h"
#include "platform/sound.h"
#include "platform/screen.h"

namespace flow {

namespace {

// The demonstration's state: where F4 starts, which run comes next and the
// prompt under the field.
struct AttractScreen {
    int start_level;
    int next_demonstration;  // the level after the one shown, or before it for F7
    AttractPrompt prompt;
};

AttractScreen attract = {1, 0, {}};

constexpr int START_BUTTON = 13;  // the handheld's button that starts a game
constexpr int MENU_TOP = 150;
constexpr int KEY_F2 = platform::KEY_F1 + 1;
constexpr int KEY_F3 = platform::KEY_F1 + 2;
constexpr int KEY_F4 = platform::KEY_F1 + 3;
constexpr int KEY_F5 = platform::KEY_F1 + 4;
constexpr int KEY_F7 = platform::KEY_F1 + 6;
constexpr int KEY_F8 = platform::KEY_F1 + 7;
constexpr int KEY_F10 = platform::KEY_F1 + 9;

// The menu's lines under the player line; a click on a line acts as its key.
struct MenuLine {
    const char* text;  // null: the start level line, formatted when drawn
    int key;           // 0 for none
};
constexpr MenuLine menu_lines[] = {
    {"", 0},
    {"F1,SPC    START GAME AT FIRST UNSOLVED LEVEL", platform::KEY_F1},
    {"F2        GRAPHICS EDITOR", KEY_F2},
    {"F3        LEVEL EDITOR", KEY_F3},
    {nullptr, KEY_F4},
    {"L         CHOOSE A LEVEL", KEY_LEVEL_SELECT},
    {"F5        CHANGE PLAYER NAME", KEY_F5},
    {"F7        DEMO PREVIOUS LEVEL", KEY_F7},
    {"F8        DEMO NEXT LEVEL", KEY_F8},
    {"F10       REMAP MOVEMENT KEYS", KEY_F10},
    {"ESC       RETURN TO DEMO", platform::KEY_ESCAPE},
    {"H         KEYS AND HELP", KEY_HELP},
    {"ALT-X     EXIT GAME", platform::KEY_ALT_X},
};
constexpr int MENU_LINE_COUNT = sizeof menu_lines / sizeof menu_lines[0];

constexpr const char* START_LEVEL_LINE = "F4        START LEVEL %d";
constexpr const char* PROGRESS_LINE = "%d OF %d PASSED";
constexpr int MENU_LINE_BYTES = 48;

constexpr const char* NAME_NOT_SAVED_TEXT = "THE PLAYER NAME COULD NOT BE SAVED: SEE ERROR.LOG";
constexpr const char* KEYS_NOT_SAVED_TEXT = "THE KEYS COULD NOT BE SAVED: SEE ERROR.LOG";

// A line below the menu, after a blank one.
void draw_menu_notice(const char* text) {
    platform::screen.text_y += platform::LINE_SPACING;
    platform::draw_centred_line(text);
}

void open_graphics_editor(frame::ShownGame& shown) {
    if (shown.active) frame::stop_play(shown);
    frame::switch_mode(shown, frame::MODE_GRAPHICS_EDITOR);
}

// The level editor starts from the decoded grid, also after the menu.
void open_level_editor(frame::ShownGame& shown) {
    frame::stop_play(shown);
    frame::switch_mode(shown, frame::MODE_LEVEL_EDITOR);
}

// Play starts only on a level the archive gives: when it cannot be read,
// the screen stays as it is and says so.
void play_from_level(frame::ShownGame& shown, int level) {
    if (!level_archive_readable(shown.pack, level)) {
        show_archive_unreadable();
        return;
    }
    if (shown.active) frame::stop_play(shown);
    frame::set_mode(frame::MODE_PLAY);
    select_level(shown, level);
    start_play(shown);
}

// The next demonstration's run begins where the jingle of a pass ends.
void show_next_demonstration(frame::ShownGame& shown) {
    frame::stop_play(shown);
    shown.level = attract.next_demonstration;
    frame::switch_mode(shown, frame::MODE_ATTRACT);
}

// The next demonstration; a run that passed its level gets the victory
// jingle first, a replay that did not pass and a step by hand go on at once.
void demonstrate_level(frame::ShownGame& shown, int level, bool passed) {
    attract.next_demonstration = level;
    if (passed) {
        start_jingle(shown, platform::SOUND_VICTORY, show_next_demonstration);
    } else {
        show_next_demonstration(shown);
    }
}

// After the name entry: the name is written after every change, also a
// cancelled one, and the menu comes back.
void name_entered(frame::ShownGame& shown, bool) {
    const bool saved = archive::save_player_name();
    draw_menu(shown);
    if (!saved) draw_menu_notice(NAME_NOT_SAVED_TEXT);
    platform::update_screen();
    frame::set_mode(frame::MODE_MENU);
}

void keys_remapped(frame::ShownGame& shown, bool saved) {
    draw_menu(shown);
    if (!saved) draw_menu_notice(KEYS_NOT_SAVED_TEXT);
    platform::update_screen();
    frame::set_mode(frame::MODE_MENU);
}

// The key of the menu line clicked this frame, or 0.
int clicked_menu_key() {
    if ((frame::state.pointer.clicks & 1) == 0) return 0;
    const int first_line_y = MENU_TOP + platform::LINE_SPACING;  // under the player line
    const int line = (frame::state.pointer.y - first_line_y) / platform::LINE_SPACING;
    if (frame::state.pointer.y < first_line_y || line >= MENU_LINE_COUNT) return 0;
    return menu_lines[line].key;
}

// F1, Space in the menu, or the controller's start button.
bool start_pressed() {
    return platform::key_pressed(platform::KEY_F1) || platform::key_pressed(files::settings.padstart) ||
           platform::joystick_button(START_BUTTON);
}

// A replay that cannot pass any more: the hero died (a movie recorded on a
// level edited since) or the recorded actions are used up. Attract mode then
// moves on as after a pass, so the demonstration never sticks.
bool replay_over(const frame::ShownGame& shown) {
    return shown.game.hero_died != 0 || engine::movie_exhausted(shown.game, shown.movie);
}

}  // namespace

void enter_attract(frame::ShownGame& shown) {
    shown.live_play = false;
    shown.active = true;
    const int level = shown.level;
    if (level > 0 && (!frame::decode_level(shown, level) || !archive::has_demonstration_run(shown.pack, level))) {
        shown.level = 0;
    }
    frame::decode_level(shown, shown.level);
    frame::erase_sprites();
    frame::start_level_run(shown);
    show_prepared_level(shown);
    if (watching_level_run()) {
        start_watch_prompt(attract.prompt, shown.level);
    } else {
        start_attract_prompt(attract.prompt);
    }
}

void enter_menu(frame::ShownGame& shown) {
    draw_menu(shown);
    platform::update_screen();
}

void draw_menu(const frame::ShownGame& shown) {
    frame::erase_sprites();
    platform::clear_screen();
    draw_title();
    char player_line[8 + archive::PLAYER_NAME_BYTES];
    std::snprintf(player_line, sizeof player_line, "PLAYER:%s", archive::player_name);
    platform::screen.text_y = MENU_TOP;
    platform::draw_left_line(player_line);
    char start_line[MENU_LINE_BYTES];
    std::snprintf(start_line, sizeof start_line, START_LEVEL_LINE, attract.start_level);
    for (const MenuLine& line : menu_lines) platform::draw_left_line(line.text != nullptr ? line.text : start_line);
    const LevelProgress progress = level_progress(shown.pack);
    char progress_line[MENU_LINE_BYTES];
    std::snprintf(progress_line, sizeof progress_line, PROGRESS_LINE, progress.passed, progress.levels);
    platform::screen.text_y += platform::LINE_SPACING;
    platform::draw_centred_line(progress_line);
}

void set_start_level(int level) { attract.start_level = level; }

void attract_step(frame::ShownGame& shown) {
    using platform::key_pressed;
    if (watching_level_run()) {
        attract_prompt_step(attract.prompt);
        if (shown.game.level_passed != 0 || replay_over(shown) || platform::pressed_count() > 0) {
            frame::stop_play(shown);
            frame::switch_mode(shown, frame::MODE_LEVEL_SELECT);
        }
        return;
    }
    attract_prompt_step(attract.prompt);
    if (key_pressed(KEY_LEVEL_SELECT)) {
        frame::stop_play(shown);
        frame::switch_mode(shown, frame::MODE_LEVEL_SELECT);
        return;
    }
    const bool leaving = key_pressed(platform::KEY_SPACE) || start_pressed() || key_pressed(KEY_F2) ||
                         key_pressed(KEY_F3) || key_pressed(KEY_F4);
    if (jingle_pending()) {
        if (!leaving && !key_pressed(KEY_F7) && !key_pressed(KEY_F8)) {
            update_jingle(shown);
            return;
        }
        // A key pressed while the jingle plays: the next demonstration
        // comes now, and then the key acts on it.
        finish_jingle(shown);
    }
    if (key_pressed(platform::KEY_SPACE)) {
        frame::stop_play(shown);
        frame::switch_mode(shown, frame::MODE_MENU);
        return;
    }
    if (start_pressed()) {
        play_from_level(shown, archive::first_unsolved_pack_level(shown.pack));
        return;
    }
    if (key_pressed(KEY_F2)) {
        open_graphics_editor(shown);
        return;
    }
    if (key_pressed(KEY_F3)) {
        open_level_editor(shown);
        return;
    }
    if (key_pressed(KEY_F4)) {
        play_from_level(shown, attract.start_level);
        return;
    }
    if (shown.level > 0 && key_pressed(KEY_F7)) {
        demonstrate_level(shown, shown.level - 1, false);
        return;
    }
    if (shown.game.level_passed != 0 || key_pressed(KEY_F8) || replay_over(shown)) {
        demonstrate_level(shown, shown.level + 1, shown.game.level_passed != 0 && !key_pressed(KEY_F8));
    }
}

void menu_step(frame::ShownGame& shown) {
    const int clicked = clicked_menu_key();
    auto chosen = [clicked](int key) { return platform::key_pressed(key) || clicked == key; };
    if (start_pressed() || chosen(platform::KEY_F1) || chosen(platform::KEY_SPACE)) {
        play_from_level(shown, archive::first_unsolved_pack_level(shown.pack));
        return;
    }
    if (chosen(KEY_F4)) {
        play_from_level(shown, attract.start_level);
        return;
    }
    if (chosen(KEY_HELP)) {
        frame::switch_mode(shown, frame::MODE_HELP);
        return;
    }
    if (chosen(KEY_LEVEL_SELECT)) {
        frame::switch_mode(shown, frame::MODE_LEVEL_SELECT);
        return;
    }
    if (chosen(platform::KEY_ESCAPE)) {
        frame::switch_mode(shown, frame::MODE_ATTRACT);
        return;
    }
    if (chosen(KEY_F2)) {
        open_graphics_editor(shown);
        return;
    }
    if (chosen(KEY_F5)) {
        start_text_entry(archive::player_name, archive::PLAYER_NAME_BYTES, NAME_PROMPT, name_entered);
        frame::set_mode(frame::MODE_NAME_ENTRY);
        return;
    }
    if (chosen(KEY_F10)) {
        start_key_remap(keys_remapped);
        frame::set_mode(frame::MODE_KEY_REMAP);
        return;
    }
    if (chosen(KEY_F3)) {
        open_level_editor(shown);
        return;
    }
    // The frame loop ends the program on Alt+x itself; a click on its line
    // asks as closing the window does.
    if (clicked == platform::KEY_ALT_X) platform::input.report.quit_requested = true;
}

}  // namespace flow
