#include "engine/holes.h"

#include <bit>

#include "engine/enemies.h"
#include "engine/game.h"
#include "engine/objects.h"
#include "engine/play_grid.h"
#include "engine/route_finder.h"
#include "engine/tick_report.h"
#include "engine/tiles.h"

namespace engine {

namespace {

int index_of(const Game& game, const HoleRecord& hole) { return static_cast<int>(&hole - game.holes); }

int sprite_owner(const Game& game, const HoleRecord& hole) { return HOLE_SPRITE_OWNER + index_of(game, hole); }

void free_hole(Game& game, HoleRecord& hole) {
    hole.timer = 0;
    game.busy_holes &= ~(1u << index_of(game, hole));
}

void release_hidden_enemy(Game& game, int cell, TickReport& report) {
    // Six enemies fill the actor table; a seventh has nowhere to go.
    if (game.enemy_count >= MAX_ACTORS - 1) return;
    game.enemy_count += 1;
    game.enemy_step_index += 1;
    Actor& e = game.actors[game.enemy_count];
    const Position p = cell_position(cell);
    e = Actor{};
    e.x = p.x;
    e.y = p.y;
    e.map_bit = static_cast<uint8_t>(HERO_MAP_BIT >> game.enemy_count);
    game.actor_map[cell] |= e.map_bit;
    e.flags = HIDDEN | TRAPPED | CARRYING;
    e.state = ACTION_LEFT;
    e.trap_cell = cell;
    note(report, Change::SPRITE_ON, game.enemy_count);
}

void dig_into_hidden_cells(Game& game, int target, TickReport& report) {
    for (int i = 0; i < game.hidden_count; ++i) {
        if (game.hidden_cells[i] != target) continue;
        // The last entry fills the gap and is not looked at again in this pass.
        game.hidden_cells[i] = game.hidden_cells[--game.hidden_count];
        if (game.hidden_count == 0 || (game.tick_cycle & 1) != 0) {
            release_hidden_enemy(game, target, report);
            game.hidden_count = 0;  // one hidden enemy per attempt at a level
        }
    }
}

// Any actor above undoes the dig, the hero's own bit included.
bool dig_fails(const Game& game, int cell) {
    const int above = cell - GRID_COLUMNS;
    return game.play_grid[above] == BRICK || game.actor_map[above] != 0;
}

void fail_dig(Game& game, HoleRecord& hole, TickReport& report) {
    note(report, Change::SOUND_STOP, 0, SOUND_DIG);
    game.play_grid[hole.cell] = BRICK;
    // A dig fails from its first tick on, when the sprite is already given.
    note(report, Change::SPRITE_OFF, sprite_owner(game, hole));
    game.actors[HERO].flags &= ~DIGGING;
    free_hole(game, hole);
}

void open_hole(Game& game, HoleRecord& hole, TickReport& report) {
    note(report, Change::SPRITE_OFF, sprite_owner(game, hole));
    // The released hidden enemy sits in its own hole, which stays solid.
    if ((game.actor_map[hole.cell] & ENEMY_BITS) == 0) {
        game.play_grid[hole.cell] = HOLE;
        set_pass_bit(game, hole.cell);
    }
    note(report, Change::DRAW_TILE, hole.cell, HOLE_TILE);
}

void close_hole(Game& game, HoleRecord& hole, TickReport& report) {
    note(report, Change::SPRITE_OFF, sprite_owner(game, hole));
    free_hole(game, hole);
    game.play_grid[hole.cell] = BRICK;
    clear_pass_bit(game, hole.cell);
    const uint8_t inside = game.actor_map[hole.cell] & ENEMY_BITS;
    if (inside == 0) return;
    for (int k = 1; k <= game.enemy_count; ++k) {
        if (inside & (HERO_MAP_BIT >> k)) {
            kill_enemy(game, game.actors[k]);
            return;
        }
    }
}

}  // namespace

void free_holes(Game& game) {
    for (HoleRecord& hole : game.holes) hole.timer = 0;
    game.busy_holes = 0;
}

void start_hole(Game& game, int target, TickReport& report) {
    note(report, Change::SOUND_START, 0, SOUND_DIG);
    dig_into_hidden_cells(game, target, report);
    for (HoleRecord& hole : game.holes) {
        if (hole.timer != 0) continue;
        const Position p = cell_position(target);
        hole = HoleRecord{p.x, p.y, target, HOLE_JUST_DUG};
        game.busy_holes |= 1u << index_of(game, hole);
        return;
    }
}

void holes_step(Game& game, TickReport& report) {
    // In record order, as a walk over the whole table would take them.
    for (uint32_t busy = game.busy_holes; busy != 0; busy &= busy - 1) {
        HoleRecord& hole = game.holes[std::countr_zero(busy)];
        hole.timer += 1;
        if (hole.timer == 0) hole.timer = 1;  // a fresh dig counts its first step as 1
        if (hole.timer <= HOLE_LAST_FAIL_TICK && dig_fails(game, hole.cell)) {
            fail_dig(game, hole, report);
            continue;
        }
        switch (hole.timer) {
        case 1:
            game.play_grid[hole.cell] = SOLID;  // nobody falls into a half-dug hole
            note(report, Change::SPRITE_ON, sprite_owner(game, hole));
            break;
        case HOLE_OPENS:
            open_hole(game, hole, report);
            break;
        case HOLE_REFILL_STARTS:
            note(report, Change::SPRITE_ON, sprite_owner(game, hole));
            note(report, Change::BRICK_RESTORED, hole.cell);
            break;
        case HOLE_CLOSES:
            close_hole(game, hole, report);
            break;
        default:
            break;
        }
    }
}

void kill_enemy(Game& game, Actor& enemy) {
    if (enemy.flags & DEAD) return;
    enemy.flags |= DEAD;
    enemy.flags &= ~TRAPPED;
    enemy.counter = 0;
    if (!(enemy.flags & HIDDEN)) game.penalty_flags |= KILLED_ENEMY;
}

}  // namespace engine
