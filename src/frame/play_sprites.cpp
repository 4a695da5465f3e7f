/*
 * Maps sprite owners to slots through state.play_sprites and copies positions and tiles from the
 * game into those slots. Giving and taking decide only who holds a slot; update_play_sprites fills
 * it, and the drawing is done later from the slot table. An owner without a slot holds null, which
 * place skips.
 */
#include "frame/play_sprites.h"

#include "engine/enemies.h"
#include "engine/hero.h"
#include "engine/tick_report.h"
#include "frame/frame_state.h"
#include "frame/sprites.h"

namespace frame {

namespace {

constexpr int FLASH_PHASES = 64;
// Flashing object frames over its 64-frame phase.
constexpr int FLASH_RISE_TILE = 56;
constexpr int FLASH_FALL_TILE = 63;
constexpr int FLASH_REST_TILE = 62;

void place(SpriteSlot* sprite, int x, int y, int tile) {
    if (sprite == nullptr) return;
    sprite->x = x;
    sprite->y = y;
    sprite->tile = tile;
}

int flash_tile(int phase) {
    // Phases 0 to 7 climb from tile 56 to 59, two phases a tile; 8 to 15 go back from 59 (63 - 8 /
    // 2) to 56 (63 - 15 / 2); 16 to 63 rest on 62.
    if (phase <= 7) return FLASH_RISE_TILE + phase / 2;
    if (phase <= 15) return FLASH_FALL_TILE - phase / 2;
    return FLASH_REST_TILE;
}

}  // namespace

void give_play_sprite(int owner) {
    if (state.play_sprites[owner] == nullptr) state.play_sprites[owner] = alloc_sprite();
}

void take_play_sprite(int owner) {
    SpriteSlot*& sprite = state.play_sprites[owner];
    // Only the visible bit goes. A drawn slot keeps its drawn bit until erase_sprites has put the
    // background back, and alloc_sprite does not hand it out before then.
    if (sprite != nullptr) sprite->flags &= ~SPRITE_VISIBLE;
    sprite = nullptr;
}

SpriteSlot* play_sprite(int owner) { return state.play_sprites[owner]; }

void give_level_sprites(const engine::Game& game) {
    // The order decides overlap: alloc_sprite takes the first free slot and draw_sprites draws low
    // slots last, so from an empty table the enemies lie over the hero.
    for (int k = 1; k <= game.enemy_count; ++k) give_play_sprite(k);
    give_play_sprite(engine::HERO);
    if (game.flash_cell == engine::NO_CELL) return;
    give_play_sprite(engine::FLASH_SPRITE_OWNER);
    const engine::Position p = engine::cell_position(game.flash_cell);
    place(state.play_sprites[engine::FLASH_SPRITE_OWNER], p.x, p.y, 0);
    state.flash_phase = 0;
}

void give_game_sprites(const engine::Game& game) {
    give_level_sprites(game);
    for (int h = 0; h < engine::HOLE_RECORD_COUNT; ++h) {
        if (engine::hole_animates(game.holes[h].timer)) give_play_sprite(engine::HOLE_SPRITE_OWNER + h);
    }
}

void release_play_sprites() {
    for (int owner = 0; owner < engine::SPRITE_OWNER_COUNT; ++owner) take_play_sprite(owner);
}

void update_play_sprites(const engine::Game& game) {
    using namespace engine;
    const Actor& hero = game.actors[HERO];
    place(state.play_sprites[HERO], hero.x, hero.y, hero_frame(game));
    for (int k = 1; k <= game.enemy_count; ++k) {
        const Actor& e = game.actors[k];
        place(state.play_sprites[k], e.x, e.y, enemy_frame_base(e) + enemy_frame(game, e));
    }
    for (int h = 0; h < HOLE_RECORD_COUNT; ++h) {
        const HoleRecord& hole = game.holes[h];
        const int t = hole.timer;
        SpriteSlot* sprite = state.play_sprites[HOLE_SPRITE_OWNER + h];
        if (t >= 1 && t <= HOLE_DIG_TICKS) {
            // Timer values 1 to 4 show the first dig tile, 5 to 8 the next, and so on.
            place(sprite, hole.x, hole.y, HOLE_FIRST_DIG_TILE + (t - 1) / 4);
        } else if (t >= HOLE_REFILL_STARTS && t < HOLE_CLOSES) {
            // The tile number falls as the timer rises: the last four values before HOLE_CLOSES
            // show the first fill tile. Between digging and refilling the sprite is left as it
            // was.
            place(sprite, hole.x, hole.y, HOLE_FIRST_FILL_TILE + (HOLE_CLOSES - 1 - t) / 4);
        }
    }
    if (game.flash_cell != NO_CELL) {
        const Position p = cell_position(game.flash_cell);
        place(state.play_sprites[FLASH_SPRITE_OWNER], p.x, p.y, flash_tile(state.flash_phase));
        state.flash_phase = (state.flash_phase + 1) % FLASH_PHASES;
    }
}

}  // namespace frame
