#include "flow/play.h"

#include <cstring>

#include "engine/actor.h"
#include "engine/game_state.h"
#include "engine/game_tick.h"
#include "engine/holes.h"
#include "engine/level.h"
#include "engine/objects.h"
#include "engine/play_grid.h"
#include "flow/attract.h"
#include "flow/jingle.h"
#include "flow/level_summary.h"
#include "flow/play_field.h"
#include "frame/bonus_countdown.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/present.h"

namespace flow {

namespace {

constexpr int LEAVE_BUTTON = 8;  // the handheld's button that ends play
constexpr int KEY_LEAVE = 'q';
constexpr int KEY_KILL = 'k';    // give up this attempt
constexpr int KEY_PREVIOUS_LEVEL = platform::KEY_F1 + 6;  // F7
constexpr int KEY_NEXT_LEVEL = platform::KEY_F1 + 7;      // F8

void release(frame::SpriteSlot*& sprite) {
    if (sprite != nullptr) sprite->flags &= ~frame::SPRITE_VISIBLE;
    sprite = nullptr;
}

}  // namespace

void select_level(int level) {
    engine::current_level = level;
    if (engine::decode_level(level)) return;
    engine::current_level = 1;
    if (engine::decode_level(1)) return;
    engine::current_level = 0;
    engine::decode_level(0);
}

void release_play_sprites() {
    for (int k = 0; k <= engine::enemy_count; ++k) release(engine::actors[k].sprite);
    for (engine::HoleRecord& hole : engine::holes) release(hole.sprite);
    engine::end_flashing();
}

void show_prepared_level() {
    draw_play_field();
    frame::format_status_line();
    frame::draw_status_lines();
    engine::update_play_sprites();
    frame::save_sprite_backgrounds();
    frame::draw_sprites();
    platform::update_screen();
}

void start_play() {
    engine::live_play = true;
    engine::game_active = true;
    frame::erase_sprites();
    engine::prepare_level();
    show_prepared_level();
}

void restart_level() {
    frame::erase_sprites();
    release_play_sprites();
    std::memcpy(engine::play_grid, engine::level_copy, sizeof engine::play_grid);
    engine::prepare_level();
    draw_play_field();
    engine::update_play_sprites();
    frame::save_sprite_backgrounds();
    frame::draw_sprites();
    platform::update_screen();
}

void finish_level(bool passed) {
    frame::erase_sprites();
    release_play_sprites();
    if (passed) {
        show_level_summary();
        wait_for_summary_dismissal();
        platform::clear_screen();
    }
    select_level(engine::current_level + 1);
    engine::prepare_level();
    show_prepared_level();
}

void play_handler(int, int) {
    using platform::key_pressed;
    if (key_pressed(KEY_LEAVE) || key_pressed(platform::KEY_ESCAPE) || platform::joystick_button(LEAVE_BUTTON)) {
        engine::stop_play();
        start_attract();
        return;
    }
    if (engine::current_level > 0 && key_pressed(KEY_PREVIOUS_LEVEL)) {
        play_jingle(platform::SOUND_VICTORY);
        // finish_level steps forward by one again.
        engine::current_level -= 2;
        finish_level(false);
        return;
    }
    if (engine::level_passed != 0 || key_pressed(KEY_NEXT_LEVEL)) {
        play_jingle(platform::SOUND_VICTORY);
        finish_level(engine::level_passed != 0);
        return;
    }
    if (engine::hero_died != 0 || key_pressed(KEY_KILL)) {
        play_jingle(platform::SOUND_DEATH);
        restart_level();
    }
}

}  // namespace flow
