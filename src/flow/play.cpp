#include "flow/play.h"

#include <cstring>

#include "engine/actor.h"
#include "engine/game_state.h"
#include "engine/game_tick.h"
#include "engine/holes.h"
#include "engine/level.h"
#include "engine/movie.h"
#include "engine/objects.h"
#include "engine/play_grid.h"
#include "flow/attract.h"
#include "flow/jingle.h"
#include "flow/level_summary.h"
#include "flow/pause.h"
#include "flow/play_field.h"
#include "flow/play_keys.h"
#include "frame/bonus_countdown.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/video.h"

namespace flow {

namespace {

constexpr int LEAVE_BUTTON = 8;  // the handheld's button that ends play

void release(frame::SpriteSlot*& sprite) {
    if (sprite != nullptr) sprite->flags &= ~frame::SPRITE_VISIBLE;
    sprite = nullptr;
}

// The engine takes the best run's holder only for a replay; the status line
// shows it while a person plays too, from the header of the record just read.
void prepare_play() {
    engine::prepare_level();
    std::memcpy(engine::best_holder, engine::movie_buffer + engine::MOVIE_NAME_OFFSET, engine::NAME_BYTES - 1);
    engine::best_holder[engine::NAME_BYTES - 1] = '\0';
}

// What follows the jingle now playing.
void step_back() {
    // finish_level steps forward by one again.
    engine::current_level -= 2;
    finish_level(false);
}
void skip_level() { finish_level(false); }
void pass_level() { finish_level(true); }

bool level_key_pressed() {
    return platform::key_pressed(KEY_PREVIOUS_LEVEL) || platform::key_pressed(KEY_NEXT_LEVEL);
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
    // Nothing of the screen before (the menu's title, the demonstration's
    // prompt) may show through the frame's open parts or below it.
    platform::clear_screen();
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
    prepare_play();
    show_prepared_level();
}

void restart_level() {
    frame::erase_sprites();
    release_play_sprites();
    std::memcpy(engine::play_grid, engine::level_copy, sizeof engine::play_grid);
    prepare_play();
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
    prepare_play();
    show_prepared_level();
}

void play_handler(int, int) {
    using platform::key_pressed;
    if (key_pressed(KEY_LEAVE) || key_pressed(platform::KEY_ESCAPE) || platform::joystick_button(LEAVE_BUTTON)) {
        drop_jingle();
        engine::stop_play();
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
    if (engine::current_level > 0 && key_pressed(KEY_PREVIOUS_LEVEL)) {
        start_jingle(platform::SOUND_VICTORY, step_back);
        return;
    }
    if (engine::level_passed != 0 || key_pressed(KEY_NEXT_LEVEL)) {
        start_jingle(platform::SOUND_VICTORY, engine::level_passed != 0 ? pass_level : skip_level);
        return;
    }
    if (engine::hero_died != 0 || key_pressed(KEY_KILL)) start_jingle(platform::SOUND_DEATH, restart_level);
}

}  // namespace flow
