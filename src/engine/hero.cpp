#include "engine/hero.h"

#include "engine/enemies.h"
#include "engine/game.h"
#include "engine/holes.h"
#include "engine/level.h"
#include "engine/objects.h"
#include "engine/pixel_tables.h"
#include "engine/route_finder.h"
#include "engine/tick_report.h"
#include "engine/tiles.h"

namespace engine {

namespace {

constexpr int DIG_TICKS = 24;          // the hero is frozen this long by a dig
constexpr int DIG_ANIMATION_LAST = 11; // the dig frames play while anim <= 11
constexpr int RIDE_GRACE_TICKS = 5;    // steps off a head still supported
constexpr int ANIM_FRAMES = 24;
constexpr int TOP_ROW_Y = 60;          // the top level row, aligned

constexpr int OBJECT_POINTS = 250;
constexpr int FLASHING_OBJECT_POINTS = 8000;
constexpr int BONUS_POINTS = 10000;

// Probe offsets around the hero's position (x, y).
constexpr int BELOW_FEET = 12;   // pixel row y + 24
constexpr int ABOVE_HEAD = -14;  // pixel row y - 2
constexpr int AT_FEET = 10;      // pixel row y + 22
constexpr int LEFT_OF = -14;     // pixel column x - 2
constexpr int RIGHT_OF = 12;     // pixel column x + 24

// Head riding: how close an enemy below must be.
constexpr int RIDE_MAX_DX = 17;
constexpr int RIDE_MIN_DY = 16;
constexpr int RIDE_MAX_DY = 28;
constexpr int STAND_MAX_DY = 24;

int code_at(const Game& g, int x, int y) { return g.play_grid[cell_of(x, y)]; }

// Enemies are tried in number order; a walking hero rides the first one in
// reach, otherwise only one close enough holds him. Movies depend on the order.
bool enemy_underfoot(const Game& g, Actor& h, int action) {
    const bool may_ride = (action == ACTION_LEFT || action == ACTION_RIGHT) && align_step_y[h.y] == 0;
    for (int k = 1; k <= g.enemy_count; ++k) {
        const Actor& e = g.actors[k];
        const int dx = e.x - h.x;
        const int dy = e.y - h.y;
        if (dx < -RIDE_MAX_DX || dx > RIDE_MAX_DX || dy < RIDE_MIN_DY || dy > RIDE_MAX_DY) continue;
        if (may_ride) {
            h.flags |= RIDING;
            h.counter = 0;
            return true;
        }
        if (dy <= STAND_MAX_DY) return true;
    }
    return false;
}

// An enemy held in the hole right under him carries him.
bool standing_on_trapped_enemy(const Game& g, const Actor& h) {
    const uint8_t below = g.actor_map[cell_of(h.x, h.y) + GRID_COLUMNS] & ENEMY_BITS;
    if (below == 0) return false;
    for (int k = 1; k < MAX_ACTORS; ++k) {
        if (below & (HERO_MAP_BIT >> k)) return g.actors[k].y == h.y + 24;
    }
    return false;
}

bool supported(const Game& g, Actor& h, int action, int v, bool grace) {
    if (in_set(SUPPORTING, code_at(g, h.x, h.y + BELOW_FEET))) return true;
    const int own = code_at(g, h.x, h.y);
    if (own == LADDER) return true;
    if (v == 0 && own == BAR && action != ACTION_DOWN) return true;
    if (enemy_underfoot(g, h, action)) return true;
    if (standing_on_trapped_enemy(g, h)) return true;
    return grace;
}

// Carries out a supported action; returns the action as taken (0 if refused),
// or -1 when the hero has climbed out of the level.
int act(Game& g, Actor& h, int action, int v, TickReport& r) {
    switch (action) {
    case ACTION_UP:
        if (g.objects_left == 0 && h.y == TOP_ROW_Y && code_at(g, h.x, TOP_ROW_Y) == LADDER) {
            g.level_passed += 1;
            return -1;
        }
        if (in_set(ENTERABLE, code_at(g, h.x, h.y + ABOVE_HEAD)) &&
            (code_at(g, h.x, h.y) == LADDER || code_at(g, h.x, h.y + AT_FEET) == LADDER)) {
            h.y -= 2;
            h.x += align_step_x[h.x];
            return action;
        }
        return ACTION_NONE;
    case ACTION_DOWN: {
        const int below = code_at(g, h.x, h.y + BELOW_FEET);
        if (in_set(ENTERABLE, below) || below == TRAP_BRICK) {
            h.y += 2;
            h.x += align_step_x[h.x];
            return action;
        }
        return ACTION_NONE;
    }
    case ACTION_LEFT:
    case ACTION_RIGHT: {
        if ((h.flags & RIDING) && h.counter == 0) h.ride_dir = action;
        const int probe = action == ACTION_LEFT ? LEFT_OF : RIGHT_OF;
        if (!in_set(ENTERABLE, code_at(g, h.x + probe, h.y))) return ACTION_NONE;
        h.x += action == ACTION_LEFT ? -2 : 2;
        h.y += v;
        return action;
    }
    case ACTION_DIG_LEFT:
    case ACTION_DIG_RIGHT: {
        const int side = cell_of(h.x, h.y) + (action == ACTION_DIG_LEFT ? -1 : 1);
        const int target = side + GRID_COLUMNS;
        const int side_code = g.play_grid[side];
        if (g.play_grid[target] != BRICK || (side_code != EMPTY && side_code != HOLE) ||
            (g.actor_map[side] & ENEMY_BITS) != 0) {
            return ACTION_NONE;
        }
        start_hole(g, target, r);
        h.anim = 0;
        h.flags |= DIGGING;
        h.counter = 0;
        h.state = static_cast<uint8_t>(action);
        return action;
    }
    default:
        return action;
    }
}

void pick_up(Game& g, Actor& h, int cell, TickReport& r) {
    const int code = g.play_grid[cell];
    if (code != OBJECT && code != BONUS) return;
    if (align_step_x[h.x] != 0 || align_step_y[h.y] != 0) return;
    note(r, Change::SOUND_START, 0, SOUND_POP);
    g.play_grid[cell] = EMPTY;
    r.status_changed = true;
    note(r, Change::DRAW_CELL, cell);
    if (code == BONUS) {
        g.score += BONUS_POINTS;
        return;
    }
    g.score += cell == g.flash_cell ? FLASHING_OBJECT_POINTS : OBJECT_POINTS;
    g.objects_left -= 1;
    if (g.objects_left == 0) reveal_escape_ladders(g, r);
    // The flashing object is worth its price only as the first one taken.
    end_flashing(g, r);
}

void animate(Actor& h, int action) {
    if ((h.flags & DIGGING) && (h.state == ACTION_DIG_LEFT || h.state == ACTION_DIG_RIGHT)) {
        h.anim += 1;
        if (h.anim > DIG_ANIMATION_LAST) {
            h.state -= 2;  // back to facing left or right
            h.anim = 0;
            return;
        }
    } else {
        h.anim = action != ACTION_NONE ? (h.anim + 1) % ANIM_FRAMES : 0;
    }
    if (action != ACTION_NONE) h.state = static_cast<uint8_t>(action);
}

void fall_sound(const Actor& h, TickReport& r) {
    const bool falling = h.flags & FALLING;
    const bool was_falling = h.flags & WAS_FALLING;
    if (falling && !was_falling) {
        note(r, Change::SOUND_START, 0, SOUND_FALL);
    } else if (!falling && was_falling) {
        note(r, Change::SOUND_STOP, 0, SOUND_FALL);
    }
}

}  // namespace

int animation_group(int state, uint16_t flags, int cell_code) {
    switch (state) {
    case ACTION_NONE: return cell_code == LADDER ? 72 : 12;
    case ACTION_UP: return 72;
    case ACTION_DOWN: return (flags & FALLING) ? 60 : 72;
    case ACTION_LEFT: return cell_code == BAR ? 36 : 12;
    case ACTION_RIGHT: return cell_code == BAR ? 48 : 24;
    case ACTION_DIG_LEFT: return 84;
    case ACTION_DIG_RIGHT: return 90;
    default: return 0;
    }
}

int hero_frame(const Game& g) {
    const Actor& h = g.actors[HERO];
    return HERO_TILE_BASE + h.anim / 2 + animation_group(h.state, h.flags, code_at(g, h.x, h.y));
}

void hero_step(Game& g, int action, TickReport& r) {
    Actor& h = g.actors[HERO];
    const int start_cell = cell_of(h.x, h.y);
    const int v = align_step_y[h.y];
    int a = action;

    h.flags = (h.flags & ~WAS_FALLING) | ((h.flags & FALLING) ? WAS_FALLING : 0);

    bool moving = true;
    if (h.flags & DIGGING) {
        // Frozen while the dig lasts, sliding onto the cell lattice.
        h.x += align_step_x[h.x];
        h.y += align_step_y[h.y];
        h.counter += 1;
        if (h.counter == DIG_TICKS) {
            h.flags &= ~DIGGING;
        } else {
            a = ACTION_NONE;
            moving = false;
        }
    }

    if (moving) {
        bool grace = false;
        // RIDING is never cleared: the counter alone ends the grace, and replays
        // rely on it running on through later digs and rides.
        if (h.flags & RIDING) {
            grace = h.counter <= RIDE_GRACE_TICKS && a == h.ride_dir;
            h.counter += 1;
        }
        if (!supported(g, h, a, v, grace)) {
            h.flags |= FALLING;
            h.y += 2;
            h.x += align_step_x[h.x];
            a = ACTION_NONE;
        } else {
            h.flags &= ~FALLING;
            a = act(g, h, a, v, r);
            if (a < 0) return;  // climbed out: the level is passed
        }
    }

    const int cell = cell_of(h.x, h.y);
    if (g.play_grid[cell] == BRICK) g.hero_died += 1;  // a hole has closed over him
    pick_up(g, h, cell, r);
    if (cell != start_cell) {
        g.masks.hero_masks_stale = true;
        g.actor_map[start_cell] &= ~HERO_MAP_BIT;
        g.actor_map[cell] |= HERO_MAP_BIT;
    }
    if (g.actor_map[cell] & ENEMY_BITS) g.hero_died += 1;
    animate(h, a);
    fall_sound(h, r);
}

}  // namespace engine
