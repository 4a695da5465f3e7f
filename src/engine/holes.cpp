#include "engine/holes.h"

#include "engine/enemies.h"
#include "engine/game_state.h"
#include "engine/objects.h"
#include "engine/play_grid.h"
#include "engine/route_finder.h"
#include "engine/tiles.h"
#include "frame/dirty_rects.h"
#include "platform/sound.h"

namespace engine {

HoleRecord holes[HOLE_RECORD_COUNT];
int running_dig_effect = platform::SOUND_DIG;

namespace {

constexpr int TILES_PER_VARIANT = 12;

void release_sprite(frame::SpriteSlot*& sprite) {
    if (sprite != nullptr) sprite->flags &= ~frame::SPRITE_VISIBLE;
    sprite = nullptr;
}

void release_hidden_enemy(int cell) {
    // Six enemies fill the actor table; a seventh has nowhere to go.
    if (enemy_count >= MAX_ACTORS - 1) return;
    enemy_count += 1;
    enemy_step_index += 1;
    Actor& e = actors[enemy_count];
    const Position p = cell_position(cell);
    e = Actor{};
    e.x = p.x;
    e.y = p.y;
    e.map_bit = static_cast<uint8_t>(HERO_MAP_BIT >> enemy_count);
    actor_map[cell] |= e.map_bit;
    e.flags = HIDDEN | TRAPPED | CARRYING;
    e.state = ACTION_LEFT;
    e.trap_cell = cell;
    e.sprite = frame::alloc_sprite();
}

void dig_into_hidden_cells(int target) {
    for (int i = 0; i < hidden_count; ++i) {
        if (hidden_cells[i] != target) continue;
        // The last entry fills the gap and is not looked at again in this pass.
        hidden_cells[i] = hidden_cells[--hidden_count];
        if (hidden_count == 0 || (tick_cycle & 1) != 0) {
            release_hidden_enemy(target);
            hidden_count = 0;  // one hidden enemy per attempt at a level
        }
    }
}

// Any actor above undoes the dig, the hero's own bit included.
bool dig_fails(int cell) {
    const int above = cell - GRID_COLUMNS;
    return play_grid[above] == BRICK || actor_map[above] != 0;
}

void fail_dig(HoleRecord& hole) {
    platform::request_sound(platform::SOUND_STOP + running_dig_effect);
    play_grid[hole.cell] = BRICK;
    release_sprite(hole.sprite);
    actors[HERO].flags &= ~DIGGING;
    hole.timer = 0;
}

void open_hole(HoleRecord& hole) {
    release_sprite(hole.sprite);
    // The released hidden enemy sits in its own hole, which stays solid.
    if ((actor_map[hole.cell] & ENEMY_BITS) == 0) {
        play_grid[hole.cell] = HOLE;
        set_pass_bit(hole.cell);
    }
    frame::draw_cell_tile(hole.cell, HOLE_TILE);
}

void close_hole(HoleRecord& hole) {
    release_sprite(hole.sprite);
    hole.timer = 0;
    play_grid[hole.cell] = BRICK;
    clear_pass_bit(hole.cell);
    const uint8_t inside = actor_map[hole.cell] & ENEMY_BITS;
    if (inside == 0) return;
    for (int k = 1; k <= enemy_count; ++k) {
        if (inside & (HERO_MAP_BIT >> k)) {
            kill_enemy(actors[k]);
            return;
        }
    }
}

}  // namespace

void free_holes() {
    for (HoleRecord& hole : holes) {
        hole.timer = 0;
        hole.sprite = nullptr;
    }
}

void start_hole(int target) {
    platform::request_sound(platform::SOUND_DIG);
    running_dig_effect = platform::SOUND_DIG;
    dig_into_hidden_cells(target);
    for (HoleRecord& hole : holes) {
        if (hole.timer != 0) continue;
        const Position p = cell_position(target);
        hole = HoleRecord{p.x, p.y, target, nullptr, HOLE_JUST_DUG};
        return;
    }
}

void holes_step() {
    if (!game_active) return;
    for (HoleRecord& hole : holes) {
        if (hole.timer == 0) continue;
        hole.timer += 1;
        if (hole.timer == 0) hole.timer = 1;  // a fresh dig counts its first step as 1
        if (hole.timer <= HOLE_LAST_FAIL_TICK && dig_fails(hole.cell)) {
            fail_dig(hole);
            continue;
        }
        switch (hole.timer) {
        case 1:
            play_grid[hole.cell] = SOLID;  // nobody falls into a half-dug hole
            hole.sprite = frame::alloc_sprite();
            break;
        case HOLE_OPENS:
            open_hole(hole);
            break;
        case HOLE_REFILL_STARTS:
            hole.sprite = frame::alloc_sprite();
            frame::draw_cell_tile(hole.cell, TILES_PER_VARIANT * cell_variant_table[hole.cell] + BRICK);
            break;
        case HOLE_CLOSES:
            close_hole(hole);
            break;
        default:
            break;
        }
    }
}

void kill_enemy(Actor& enemy) {
    if (enemy.flags & DEAD) return;
    enemy.flags |= DEAD;
    enemy.flags &= ~TRAPPED;
    enemy.counter = 0;
    if (!(enemy.flags & HIDDEN)) penalty_flags |= KILLED_ENEMY;
}

}  // namespace engine
