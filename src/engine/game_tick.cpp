#include "engine/game_tick.h"

#include <cstring>

#include "engine/actor.h"
#include "engine/enemies.h"
#include "engine/game_state.h"
#include "engine/hero.h"
#include "engine/holes.h"
#include "engine/movie.h"
#include "engine/objects.h"
#include "engine/play_grid.h"
#include "files/config.h"
#include "frame/sprites.h"
#include "platform/input.h"
#include "platform/sound.h"

namespace engine {

namespace {

struct ButtonAction {
    int button;
    int action;
};

// The device's buttons in the order they are asked.
constexpr ButtonAction button_actions[] = {
    {10, ACTION_DIG_LEFT}, {11, ACTION_DIG_RIGHT}, {0, ACTION_UP},
    {4, ACTION_DOWN},      {2, ACTION_LEFT},       {6, ACTION_RIGHT},
};
constexpr int VOLUME_UP_BUTTON = 16;
constexpr int VOLUME_DOWN_BUTTON = 17;
constexpr int VOLUME_STEP = 10;

#ifndef QUARRIMOX_HANDHELD
// Without a button, the keys in the same order as the buttons.
int key_action() {
    const files::Settings& k = files::settings;
    const ButtonAction keys[] = {
        {k.digleftkey, ACTION_DIG_LEFT}, {k.digrightkey, ACTION_DIG_RIGHT}, {k.upkey, ACTION_UP},
        {k.downkey, ACTION_DOWN},        {k.leftkey, ACTION_LEFT},          {k.rightkey, ACTION_RIGHT},
    };
    for (const ButtonAction& key : keys) {
        if (platform::key_held(key.button)) return key.action;
    }
    return ACTION_NONE;
}
#endif

constexpr int TICK_CYCLE_LENGTH = 24;

// Flashing object frames over its 64-frame phase.
constexpr int FLASH_RISE_TILE = 56;
constexpr int FLASH_FALL_TILE = 63;
constexpr int FLASH_REST_TILE = 62;

void release(frame::SpriteSlot*& sprite) {
    if (sprite != nullptr) sprite->flags &= ~frame::SPRITE_VISIBLE;
    sprite = nullptr;
}

void place(frame::SpriteSlot* sprite, int x, int y, int tile) {
    if (sprite == nullptr) return;
    sprite->x = x;
    sprite->y = y;
    sprite->tile = tile;
}

int flash_tile(int phase) {
    if (phase <= 7) return FLASH_RISE_TILE + phase / 2;
    if (phase <= 15) return FLASH_FALL_TILE - phase / 2;
    return FLASH_REST_TILE;
}

}  // namespace

int device_action() {
    platform::update_joystick();
    if (platform::joystick_button(VOLUME_UP_BUTTON)) platform::change_volume(VOLUME_STEP);
    if (platform::joystick_button(VOLUME_DOWN_BUTTON)) platform::change_volume(-VOLUME_STEP);
    for (const ButtonAction& b : button_actions) {
        if (platform::joystick_button(b.button)) return b.action;
    }
#ifndef QUARRIMOX_HANDHELD
    return key_action();
#else
    return ACTION_NONE;
#endif
}

ActionSource live_action_source = device_action;
ActionSource replay_action_source = next_movie_action;

bool game_tick() {
    if (!game_active) return false;
    int action;
    if (live_play) {
        action = live_action_source();
    } else {
        action = replay_action_source();
    }
    if (action == ACTION_NONE && bonus_frozen) return false;  // the level has not started yet
    bonus_frozen = false;
    tick_cycle = (tick_cycle + 1) % TICK_CYCLE_LENGTH;
    hero_step(action);
    enemies_step();
    return true;
}

void update_play_sprites() {
    if (!game_active) return;
    const Actor& hero = actors[HERO];
    place(hero.sprite, hero.x, hero.y, hero_frame());
    for (int k = 1; k <= enemy_count; ++k) {
        const Actor& e = actors[k];
        place(e.sprite, e.x, e.y, enemy_frame_base(e) + enemy_frame(e));
    }
    for (const HoleRecord& hole : holes) {
        const int t = hole.timer;
        if (t >= 1 && t <= HOLE_DIG_TICKS) {
            place(hole.sprite, hole.x, hole.y, HOLE_FIRST_DIG_TILE + (t - 1) / 4);
        } else if (t >= HOLE_REFILL_STARTS && t < HOLE_CLOSES) {
            place(hole.sprite, hole.x, hole.y, HOLE_FIRST_FILL_TILE + (HOLE_CLOSES - 1 - t) / 4);
        }
    }
    if (flash_cell != NO_CELL) {
        const Position p = cell_position(flash_cell);
        place(flash_sprite, p.x, p.y, flash_tile(flash_phase));
        flash_phase = (flash_phase + 1) % FLASH_PHASES;
    }
}

void stop_play() {
    platform::request_sound(platform::SOUND_BEFORE_JINGLE);
    frame::erase_sprites();
    for (int k = 0; k <= enemy_count; ++k) release(actors[k].sprite);
    for (HoleRecord& hole : holes) {
        if (hole.timer != 0) release(hole.sprite);
    }
    end_flashing();
    game_active = false;
    std::memcpy(play_grid, level_copy, sizeof play_grid);
}

}  // namespace engine
