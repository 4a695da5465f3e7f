#include "flow/play.h"

#include <cstring>

#include "engine/level.h"
#include "engine/movie.h"
#include "flow/archive_check.h"
#include "flow/attempt_start.h"
#include "flow/bottom_line.h"
#include "flow/death_show.h"
#include "flow/jingle.h"
#include "flow/level_summary.h"
#include "flow/play_keys.h"
#include "frame/mode.h"
#include "frame/play_field.h"
#include "frame/play_sprites.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/present.h"
#include "platform/sound.h"

namespace flow {

namespace {

constexpr int LEAVE_BUTTON = 8;  // the handheld's button that ends play
constexpr int REWIND_STEP_TICKS = 2 * frame::TICKS_PER_SECOND;
constexpr const char* REWOUND_TEXT = "TWO SECONDS BACK - A PRACTICE ATTEMPT NOW";
constexpr const char* NOTHING_TO_REWIND_TEXT = "NOTHING EARLIER TO GO BACK TO";

// The engine takes the best run's holder only for a replay; the status line
// shows it while a person plays too, from the header of the record just read.
void prepare_play(frame::ShownGame& shown) {
    frame::start_level_run(shown);
    const engine::MovieHeader best = engine::read_movie_header(shown.movie.bytes, shown.movie.length);
    engine::copy_holder_name(shown.game.best_holder, best);
    begin_attempt(shown);
}

// The level played next, or, when the archive cannot be read, the level
// just played once more.
void play_level(frame::ShownGame& shown, int level) {
    const bool readable = select_level(shown, level);
    if (!readable) engine::restore_level_grid(shown.game);
    prepare_play(shown);
    show_prepared_level(shown);
    if (!readable) show_archive_unreadable();
    frame::set_mode(frame::MODE_PLAY);
}

// What follows the jingle now playing.
void step_back(frame::ShownGame& shown) {
    frame::erase_sprites();
    frame::release_play_sprites();
    play_level(shown, shown.level - 1);
}
void skip_level(frame::ShownGame& shown) { finish_level(shown, false); }
void pass_level(frame::ShownGame& shown) { finish_level(shown, true); }

bool level_key_pressed() {
    return platform::key_pressed(KEY_PREVIOUS_LEVEL) || platform::key_pressed(KEY_NEXT_LEVEL);
}

// Backspace: two seconds back, within this attempt. While the tune of a
// death plays the attempt has not ended yet, so going back over the death
// saves it; a passed, skipped or given-up level stays so.
void rewind_play(frame::ShownGame& shown) {
    if (jingle_pending() && shown.game.hero_died == 0) return;
    if (!frame::rewind_shown_game(shown, REWIND_STEP_TICKS)) {
        show_bottom_note(NOTHING_TO_REWIND_TEXT, BOTTOM_NOTE_FRAMES);
        return;
    }
    drop_jingle();
    show_bottom_note(REWOUND_TEXT, BOTTOM_NOTE_FRAMES);
}

// H and Backspace, and their controller buttons. True when the frame's step
// is taken.
bool help_step(frame::ShownGame& shown) {
    using platform::key_pressed;
    if (key_pressed(KEY_REWIND) || key_pressed(PAD_REWIND)) {
        rewind_play(shown);
        return true;
    }
    if (!jingle_pending() && (key_pressed(KEY_HINT) || key_pressed(PAD_HINT))) {
        frame::switch_mode(shown, frame::MODE_HINT);
        return true;
    }
    return false;
}

void draw_level(const frame::ShownGame& shown) {
    frame::draw_play_field(shown.game, shown.active);
    if (shown.active) frame::update_play_sprites(shown.game);
    frame::save_sprite_backgrounds();
    frame::draw_sprites();
}

}  // namespace

bool select_level(frame::ShownGame& shown, int level) {
    if (!level_archive_readable(shown.pack, level)) return false;
    shown.level = level;
    if (frame::decode_level(shown, level)) return true;
    shown.level = 1;
    if (frame::decode_level(shown, 1)) return true;
    shown.level = 0;
    frame::decode_level(shown, 0);
    return true;
}

void show_prepared_level(frame::ShownGame& shown) {
    // Nothing of the screen before (the menu's title, the demonstration's
    // prompt) may show through the frame's open parts or below it.
    platform::clear_screen();
    frame::draw_play_field(shown.game, shown.active);
    frame::format_status_line(shown);
    frame::draw_status_lines(shown);
    if (shown.active) frame::update_play_sprites(shown.game);
    frame::save_sprite_backgrounds();
    frame::draw_sprites();
    platform::update_screen();
}

void start_play(frame::ShownGame& shown) {
    shown.live_play = true;
    shown.active = true;
    frame::erase_sprites();
    prepare_play(shown);
    show_prepared_level(shown);
}

void restart_level(frame::ShownGame& shown) {
    frame::erase_sprites();
    frame::release_play_sprites();
    engine::restore_level_grid(shown.game);
    prepare_play(shown);
    draw_level(shown);
    platform::update_screen();
}

void finish_level(frame::ShownGame& shown, bool passed) {
    frame::erase_sprites();
    frame::release_play_sprites();
    if (passed) {
        const Summary summary = show_level_summary(shown);
        shown.game.score = summary.final_score;
        frame::set_mode(frame::MODE_SUMMARY);
        return;
    }
    play_next_level(shown);
}

void play_next_level(frame::ShownGame& shown) { play_level(shown, shown.level + 1); }

void play_step(frame::ShownGame& shown) {
    using platform::key_pressed;
    attempt_start_step(shown);
    if (key_pressed(KEY_LEAVE) || key_pressed(platform::KEY_ESCAPE) || platform::joystick_button(LEAVE_BUTTON)) {
        drop_jingle();
        frame::stop_play(shown);
        frame::switch_mode(shown, frame::MODE_ATTRACT);
        return;
    }
    if (help_step(shown)) return;
    if (jingle_pending()) {
        // F7 or F8 while a jingle plays: the step it leads to comes now, and
        // then the one of this key, so no press is lost.
        if (!level_key_pressed()) {
            death_show_step(shown);
            update_jingle(shown);
            return;
        }
        finish_jingle(shown);
    }
    if (shown.paused) return;
    if (shown.level > 0 && key_pressed(KEY_PREVIOUS_LEVEL)) {
        start_jingle(shown, platform::SOUND_VICTORY, step_back);
        return;
    }
    if (shown.game.level_passed != 0 || key_pressed(KEY_NEXT_LEVEL)) {
        start_jingle(shown, platform::SOUND_VICTORY, shown.game.level_passed != 0 ? pass_level : skip_level);
        return;
    }
    if (shown.game.hero_died != 0) {
        start_death_show(shown);
        return;
    }
    if (key_pressed(KEY_KILL)) start_jingle(shown, platform::SOUND_DEATH, restart_level);
}

}  // namespace flow
