#include "flow/play.h"

#include <cstring>

#include "engine/level.h"
#include "engine/movie.h"
#include "flow/attract.h"
#include "flow/jingle.h"
#include "flow/level_summary.h"
#include "flow/pause.h"
#include "frame/play_field.h"
#include "flow/play_keys.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/play_sprites.h"
#include "frame/shown_game.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/present.h"

namespace flow {

namespace {

constexpr int LEAVE_BUTTON = 8;  // the handheld's button that ends play

// The engine takes the best run's holder only for a replay; the status line
// shows it while a person plays too, from the header of the record just read.
void prepare_play() {
    frame::prepare_level();
    const engine::MovieHeader best = engine::read_movie_header(frame::movie.bytes, frame::movie.length);
    engine::copy_holder_name(frame::game.best_holder, best);
}

// What follows the jingle now playing.
void step_back() {
    // finish_level steps forward by one again.
    frame::current_level -= 2;
    finish_level(false);
}
void skip_level() { finish_level(false); }
void pass_level() { finish_level(true); }

bool level_key_pressed() {
    return platform::key_pressed(KEY_PREVIOUS_LEVEL) || platform::key_pressed(KEY_NEXT_LEVEL);
}

}  // namespace

void select_level(int level) {
    frame::current_level = level;
    if (frame::decode_level(level)) return;
    frame::current_level = 1;
    if (frame::decode_level(1)) return;
    frame::current_level = 0;
    frame::decode_level(0);
}

void show_prepared_level() {
    // Nothing of the screen before (the menu's title, the demonstration's
    // prompt) may show through the frame's open parts or below it.
    platform::clear_screen();
    frame::draw_play_field();
    frame::format_status_line();
    frame::draw_status_lines();
    if (frame::game_active) frame::update_play_sprites(frame::game);
    frame::save_sprite_backgrounds();
    frame::draw_sprites();
    platform::update_screen();
}

void start_play() {
    frame::live_play = true;
    frame::game_active = true;
    frame::erase_sprites();
    prepare_play();
    show_prepared_level();
}

void restart_level() {
    frame::erase_sprites();
    frame::release_play_sprites();
    engine::restore_level_grid(frame::game);
    prepare_play();
    frame::draw_play_field();
    if (frame::game_active) frame::update_play_sprites(frame::game);
    frame::save_sprite_backgrounds();
    frame::draw_sprites();
    platform::update_screen();
}

void finish_level(bool passed) {
    frame::erase_sprites();
    frame::release_play_sprites();
    if (passed) {
        show_level_summary();
        wait_for_summary_dismissal();
        platform::clear_screen();
    }
    select_level(frame::current_level + 1);
    prepare_play();
    show_prepared_level();
}

void play_handler(int, int) {
    using platform::key_pressed;
    if (key_pressed(KEY_LEAVE) || key_pressed(platform::KEY_ESCAPE) || platform::joystick_button(LEAVE_BUTTON)) {
        drop_jingle();
        frame::stop_play();
        start_attract();
        return;
    }
    if (jingle_pending()) {
        // F7 or F8 while a jingle plays: the step it leads to comes now, and
        // then the one of this key, so no press is lost.
        if (!level_key_pressed()) {
            update_jingle();
            return;
        }
        finish_jingle();
    }
    if (paused()) return;
    if (frame::current_level > 0 && key_pressed(KEY_PREVIOUS_LEVEL)) {
        start_jingle(platform::SOUND_VICTORY, step_back);
        return;
    }
    if (frame::game.level_passed != 0 || key_pressed(KEY_NEXT_LEVEL)) {
        start_jingle(platform::SOUND_VICTORY, frame::game.level_passed != 0 ? pass_level : skip_level);
        return;
    }
    if (frame::game.hero_died != 0 || key_pressed(KEY_KILL)) start_jingle(platform::SOUND_DEATH, restart_level);
}

}  // namespace flow
