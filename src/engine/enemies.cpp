#include "engine/enemies.h"

#include "engine/game.h"
#include "engine/hero.h"
#include "engine/level.h"
#include "engine/objects.h"
#include "engine/pixel_tables.h"
#include "engine/play_grid.h"
#include "engine/route_finder.h"
#include "engine/tick_report.h"
#include "engine/tiles.h"

namespace engine {

// Each enemy moves on two ticks of three; at most four move in one tick. A lone
// enemy rests on the very first tick: movies depend on this schedule.
const uint8_t enemy_step_table[ENEMY_STEP_TABLE_SIZE] = {
    0x00, 0x01, 0x03, 0x03, 0x07, 0x0F, 0, 0,  // phase 0
    0x01, 0x02, 0x06, 0x0D, 0x19, 0x33, 0, 0,  // phase 1
    0x01, 0x03, 0x05, 0x0E, 0x1E, 0x3C, 0, 0,  // phase 2
};

namespace {

constexpr int STEP = 2;            // pixels per move
constexpr int PROBE_UP = -14;      // pixel row just above the head
constexpr int PROBE_BELOW = 12;    // pixel row just below the feet
constexpr int PROBE_SIDE = 12;     // own left edge, or just beyond the right edge
constexpr int HOLE_STAY = 110;     // own steps in a hole before climbing out
constexpr int CLIMB_OUT_END = 122; // last step of the climb out
constexpr int HOLE_LEAVE = 130;    // the step that ends the hole stay
constexpr int DEATH_WAIT = 20;     // own steps after the respawn before moving
constexpr int ANIM_STEPS = 24;
constexpr int ENEMY_TILE_BASE = 192;
constexpr int HIDDEN_TILE_BASE = 288;

bool aligned(const Actor& e) { return align_step_x[e.x] == 0 && align_step_y[e.y] == 0; }

// An object that leaves play without reaching the hero counts as taken.
void lose_object(Game& g, TickReport& r) {
    g.objects_left -= 1;
    if (g.objects_left == 0) reveal_escape_ladders(g, r);
}

// Down 2 pixels, pulled towards the column; caught when it comes to rest
// exactly in an open hole.
void fall_move(Game& g, Actor& e, int p0, int moved_dir, TickReport& r) {
    e.x += align_step_x[e.x];
    e.y += STEP;
    if (moved_dir != 0) e.state = static_cast<uint8_t>(moved_dir);
    if (g.play_grid[p0] != HOLE || !aligned(e)) return;

    e.flags |= TRAPPED;
    if (!(e.flags & HIDDEN)) g.penalty_flags |= TRAPPED_ENEMY;
    g.play_grid[p0] = SOLID;
    clear_pass_bit(g, p0);
    e.counter = 0;
    e.trap_cell = p0;
    if (!(e.flags & CARRYING)) return;

    e.flags &= ~CARRYING;
    const int above = p0 - GRID_COLUMNS;
    if (g.play_grid[above] == EMPTY) {
        g.play_grid[above] = (e.flags & HIDDEN) ? BONUS : OBJECT;
        note(r, Change::DRAW_CELL, above);
    } else if (!(e.flags & HIDDEN)) {
        lose_object(g, r);
    }
}

// No ladder test: the route finder proposes up only where it leads somewhere.
bool up_move(const Game& g, Actor& e) {
    if (!in_set(ENTERABLE, g.play_grid[cell_of(e.x, e.y + PROBE_UP)])) return false;
    e.x += align_step_x[e.x];
    e.y -= STEP;
    e.state = ACTION_UP;
    return true;
}

bool side_move(const Game& g, Actor& e, int p0, int dir) {
    // Left probes the own cell (its left edge), right the next one: odd, but movies rely on it.
    const int q = dir == ACTION_LEFT ? cell_of(e.x - PROBE_SIDE, e.y) : cell_of(e.x + PROBE_SIDE, e.y);
    // Of two enemies in one cell only the higher-numbered one steps sideways (movies rely on it).
    if (g.actor_map[p0] & (e.map_bit - 1)) return false;
    if (g.actor_map[q] & ENEMY_BITS & ~g.actor_map[p0]) return false;
    e.x += dir == ACTION_LEFT ? -STEP : STEP;
    if (!(e.flags & TRAPPED)) e.y += align_step_y[e.y];
    e.state = static_cast<uint8_t>(dir);
    return true;
}

// The move of a held enemy in direction dir; sets moved and moved_dir.
void held_move(Game& g, Actor& e, int p0, int dir, bool& moved, int& moved_dir, TickReport& r) {
    switch (dir) {
    case ACTION_UP:
        if (up_move(g, e)) {
            moved = true;
            moved_dir = ACTION_UP;
        }
        break;
    case ACTION_DOWN:
        moved_dir = ACTION_DOWN;
        fall_move(g, e, p0, moved_dir, r);
        moved = true;
        break;
    case ACTION_LEFT:
    case ACTION_RIGHT:
        if (side_move(g, e, p0, dir)) {
            moved = true;
            moved_dir = dir;
        }
        break;
    default:
        break;
    }
}

// Back at the top: the first EMPTY cell of the top row from column g.tick_cycle,
// wrapping. Dropped objects can fill the whole row; then the enemy stays dead
// and tries again on its next step instead of searching for ever.
bool respawn(const Game& g, Actor& e) {
    for (int n = 0; n < LEVEL_COLUMNS; ++n) {
        const int cell = level_cell(0, (g.tick_cycle + n) % LEVEL_COLUMNS);
        if (g.play_grid[cell] == EMPTY) {
            const Position pos = cell_position(cell);
            e.x = pos.x;
            e.y = pos.y;
            return true;
        }
    }
    return false;
}

// The hidden enemy leaves the game; it is always the last actor.
void remove_hidden_enemy(Game& g, Actor& e, int p0, TickReport& r) {
    g.actor_map[p0] &= static_cast<uint8_t>(~e.map_bit);
    g.enemy_step_index -= 1;
    g.enemy_count -= 1;
    const int above = p0 - GRID_COLUMNS;
    if (g.play_grid[above] == BONUS) {
        g.play_grid[above] = EMPTY;
        note(r, Change::DRAW_CELL, above);
    }
    note(r, Change::SPRITE_OFF, static_cast<int>(&e - g.actors));
}

enum class HoleStay { STAY, MOVED, LEFT };

// The stay in a hole and the climb out; LEFT when the stay ends this step.
HoleStay hole_step(Game& g, Actor& e, int p0, int dir, bool& moved, int& moved_dir, TickReport& r) {
    // A hidden enemy that has lost its load never climbs out again (movies rely on it).
    if (!(e.flags & HIDDEN) || (e.flags & CARRYING)) e.counter += 1;
    const int t = e.counter;
    if (t <= HOLE_STAY) return HoleStay::STAY;
    if (t <= CLIMB_OUT_END) {
        const int u = e.trap_cell - GRID_COLUMNS;
        const uint8_t others = g.actor_map[u] & ENEMY_BITS & static_cast<uint8_t>(~e.map_bit);
        if (g.play_grid[u] == BRICK || others) {
            e.counter -= 1;
            return HoleStay::STAY;
        }
        const Position up = cell_position(u);
        if (choose_direction(g, up.x, up.y) == ACTION_NONE && !(g.actor_map[u] & HERO_MAP_BIT)) {
            e.counter -= 1;
            return HoleStay::STAY;
        }
        held_move(g, e, p0, ACTION_UP, moved, moved_dir, r);
        return HoleStay::MOVED;
    }
    if (t < HOLE_LEAVE) {
        // Out of the hole but still TRAPPED: no support test, no vertical pull (movies rely on it).
        held_move(g, e, p0, dir, moved, moved_dir, r);
        return HoleStay::MOVED;
    }
    e.flags &= ~TRAPPED;
    if (g.play_grid[e.trap_cell] == SOLID) {
        g.play_grid[e.trap_cell] = HOLE;
        set_pass_bit(g, e.trap_cell);
    }
    return HoleStay::LEFT;
}

enum class Death { STAY, REVIVED, GONE };

// The first step after death respawns (or removes the hidden enemy), then
// the enemy waits its 20 steps.
Death death_step(Game& g, Actor& e, int p0, TickReport& r) {
    if (e.counter == 0) {
        if (e.flags & HIDDEN) {
            remove_hidden_enemy(g, e, p0, r);
            return Death::GONE;
        }
        if (e.flags & CARRYING) {
            e.flags &= ~CARRYING;
            lose_object(g, r);
        }
        if (respawn(g, e)) e.counter = 1;
        return Death::STAY;
    }
    const int old = e.counter;
    e.counter += 1;
    if (old != DEATH_WAIT) return Death::STAY;
    e.flags &= ~DEAD;
    return Death::REVIVED;
}

bool supported(const Game& g, const Actor& e, int p0) {
    if (in_set(SUPPORTING, g.play_grid[cell_of(e.x, e.y + PROBE_BELOW)])) return true;
    if (g.play_grid[p0] == LADDER) return true;
    return g.play_grid[p0] == BAR && align_step_y[e.y] == 0;
}

// End of every step: map bit, a load lost through an open hole, dropping and
// picking up objects, animation.
void step_tail(Game& g, Actor& e, int p0, bool moved, int moved_dir, TickReport& r) {
    const int p1 = cell_of(e.x, e.y);
    if (p1 != p0) {
        g.actor_map[p0] &= static_cast<uint8_t>(~e.map_bit);
        g.actor_map[p1] |= e.map_bit;
        if (g.play_grid[p0] == HOLE && p1 == p0 + GRID_COLUMNS && (e.flags & CARRYING)) {
            e.flags &= ~CARRYING;
            if (!(e.flags & HIDDEN)) lose_object(g, r);
        }
    }
    if (moved && aligned(e)) {
        if (e.flags & CARRYING) {
            if (!(e.flags & HIDDEN)) {
                if (e.carry_timer != 0) e.carry_timer -= 1;
                if (g.play_grid[p1] == EMPTY && e.carry_timer == 0 &&
                    in_set(DROP_GROUND, g.play_grid[p1 + GRID_COLUMNS])) {
                    g.play_grid[p1] = OBJECT;
                    note(r, Change::DRAW_CELL, p1);
                    e.flags &= ~CARRYING;
                }
            }
        } else if (g.play_grid[p1] == OBJECT && p1 != g.flash_cell && !(e.flags & HIDDEN)) {
            g.play_grid[p1] = EMPTY;
            note(r, Change::DRAW_CELL, p1);
            e.flags |= CARRYING;
            e.carry_timer = static_cast<uint8_t>(g.tick_cycle);
        }
    }
    e.anim = moved_dir != 0 ? static_cast<uint8_t>((e.anim + 1) % ANIM_STEPS) : 0;
}

}  // namespace

void enemy_step(Game& g, int k, TickReport& r) {
    Actor& e = g.actors[k];
    const int p0 = cell_of(e.x, e.y);
    const int dir = enemy_direction(g, k);
    e.flags &= ~FALLING;
    bool moved = false;
    int moved_dir = 0;

    if (e.flags & TRAPPED) {
        if (hole_step(g, e, p0, dir, moved, moved_dir, r) != HoleStay::LEFT) {
            step_tail(g, e, p0, moved, moved_dir, r);
            return;
        }
    }
    if (e.flags & DEAD) {
        const Death death = death_step(g, e, p0, r);
        if (death == Death::GONE) return;
        if (death == Death::STAY) {
            step_tail(g, e, p0, moved, moved_dir, r);
            return;
        }
    }
    if (supported(g, e, p0)) {
        held_move(g, e, p0, dir, moved, moved_dir, r);
    } else {
        e.flags |= FALLING;
        fall_move(g, e, p0, 0, r);
        moved = true;
    }
    step_tail(g, e, p0, moved, moved_dir, r);
}

void enemies_step(Game& g, TickReport& r) {
    if (g.masks.hero_masks_stale) {
        rebuild_hero_masks(g);
        g.masks.hero_masks_stale = false;
    }
    if (g.enemy_count == 0) return;
    const uint8_t mask = enemy_step_table[g.enemy_step_index];
    // Phases run 0, 2, 1: index - 8, or + 16 when that would be negative.
    g.enemy_step_index -= ENEMY_STEP_PHASE_STRIDE;
    if (g.enemy_step_index < 0) g.enemy_step_index += ENEMY_STEP_TABLE_SIZE;
    for (int i = 0; i < g.enemy_count; ++i) {
        if (mask & (1u << i)) enemy_step(g, i + 1, r);
    }
}

int enemy_frame(const Game& g, const Actor& enemy) {
    return enemy.anim / 2 + animation_group(enemy.state, enemy.flags, g.play_grid[cell_of(enemy.x, enemy.y)]);
}

int enemy_frame_base(const Actor& enemy) {
    return (enemy.flags & HIDDEN) ? HIDDEN_TILE_BASE : ENEMY_TILE_BASE;
}

}  // namespace engine
