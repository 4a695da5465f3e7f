#include "flow/play.h"

#include "engine/level.h"
#include "flow/attract.h"
#include "flow/jingle.h"
#include "flow/level_summary.h"
#include "flow/play_field.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/play_sprites.h"
#include "frame/shown_game.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/video.h"

namespace flow {

namespace {

constexpr int LEAVE_BUTTON = 8;  // the handheld's button that ends play
constexpr int KEY_LEAVE = 'q';
constexpr int KEY_KILL = 'k';    // give up this attempt
constexpr int KEY_PREVIOUS_LEVEL = platform::KEY_F1 + 6;  // F7
constexpr int KEY_NEXT_LEVEL = platform::KEY_F1 + 7;      // F8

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
    draw_play_field();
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
    frame::prepare_level();
    show_prepared_level();
}

void restart_level() {
    frame::erase_sprites();
    frame::release_play_sprites();
    engine::restore_level_grid(frame::game);
    frame::prepare_level();
    draw_play_field();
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
    frame::prepare_level();
    show_prepared_level();
}

void play_handler(int, int) {
    using platform::key_pressed;
    if (key_pressed(KEY_LEAVE) || key_pressed(platform::KEY_ESCAPE) || platform::joystick_button(LEAVE_BUTTON)) {
        frame::stop_play();
        start_attract();
        return;
    }
    if (frame::current_level > 0 && key_pressed(KEY_PREVIOUS_LEVEL)) {
        play_jingle(platform::SOUND_VICTORY);
        // finish_level steps forward by one again.
        frame::current_level -= 2;
        finish_level(false);
        return;
    }
    if (frame::game.level_passed != 0 || key_pressed(KEY_NEXT_LEVEL)) {
        play_jingle(platform::SOUND_VICTORY);
        finish_level(frame::game.level_passed != 0);
        return;
    }
    if (frame::game.hero_died != 0 || key_pressed(KEY_KILL)) {
        play_jingle(platform::SOUND_DEATH);
        restart_level();
    }
}

}  // namespace flow
