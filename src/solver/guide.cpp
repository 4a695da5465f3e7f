#include "solver/guide.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/actor.h"
#include "engine/pixel_tables.h"
#include "engine/tiles.h"
#include "solver/moves.h"
#include "solver/walk.h"

namespace solver {

namespace {

using namespace engine;

constexpr int TICKS_PER_CELL = 12;
constexpr int OBJECT_WEIGHT = 120;  // one object is worth this many cells of walking
// Points weighed against walking: the time bonus loses 100 points in the time
// the hero walks five cells.
constexpr int POINTS_PER_CELL = 20;
// What the extras pay, in cells, counted as if already made while the search
// is on its way to them, so that the way there is not dropped for a nearer
// ordinary object: the flashing object's 8000 points, and the bonus's 10000
// in steps (a sleeping enemy woken, the bonus dropped, taken).
constexpr int FLASH_PROMISE = 8000 / POINTS_PER_CELL;
constexpr int BONUS_WOKEN_PROMISE = 10000 / POINTS_PER_CELL / 3;
constexpr int BONUS_DROPPED_PROMISE = 2 * BONUS_WOKEN_PROMISE;
// A trapped enemy that dies in its hole costs the 10000 points a trap alone
// keeps, whatever else trapping is worth to the search.
constexpr int KILL_WEIGHT = 10000 / POINTS_PER_CELL;
constexpr int MEMORY_BITS = 16;
// In a race, an enemy nearer the hero than this many cells costs so many
// frames for each cell nearer: a way that keeps them off is worth a detour.
constexpr int DANGER_RANGE = 8;
constexpr int DANGER_TICKS = 24;

// Many states differ only in where the enemies are: the walk depends on the
// grid, the hero's cell and the carriers, and is remembered by those.
uint64_t walk_key(const Game& g) {
    uint64_t key = 0x9E3779B97F4A7C15u * static_cast<uint64_t>(hero_cell(g) + 1);
    for (int i = 0; i + 8 <= GRID_CELLS; i += 8) {
        uint64_t w;
        std::memcpy(&w, g.play_grid + i, 8);
        key = (key ^ w) * 0x100000001B3u;
        key ^= key >> 31;
    }
    for (int k = 1; k <= g.enemy_count; ++k) {
        const Actor& e = g.actors[k];
        if (e.flags & CARRYING) key = (key ^ static_cast<uint64_t>(cell_of(e.x, e.y))) * 0x100000001B3u;
    }
    key = (key ^ static_cast<uint64_t>(g.flash_cell + 1)) * 0x100000001B3u;
    key = (key ^ static_cast<uint64_t>(g.hidden_count)) * 0x100000001B3u;
    return key | 1;  // never 0, the mark of an empty slot
}

// The enemy woken from the bricks, still carrying its bonus; 0 when none.
int bonus_carrier(const Game& g) {
    for (int k = 1; k <= g.enemy_count; ++k) {
        const Actor& e = g.actors[k];
        if ((e.flags & HIDDEN) && (e.flags & CARRYING)) return k;
    }
    return 0;
}

bool bonus_dropped(const Game& g) {
    return std::find(std::begin(g.play_grid), std::end(g.play_grid), uint8_t{BONUS}) != std::end(g.play_grid);
}

}  // namespace

Guide::Guide(const Game& start, const GuideSettings& settings)
    : settings_(settings), memory_(size_t{1} << MEMORY_BITS, Remembered{0, 0}) {
    for (int i = 0; i < GRID_CELLS; ++i) {
        const bool top_row = i / GRID_COLUMNS == 1;
        if (top_row && (start.level_copy[i] == LADDER || start.level_copy[i] == ESCAPE_LADDER)) exits_.push_back(i);
    }
}

int Guide::value(const Game& g, int ticks) {
    if (settings_.race) return walk(g) * TICKS_PER_CELL + ticks + danger(g);
    const int trapped = (g.penalty_flags & TRAPPED_ENEMY) ? settings_.trap_weight : 0;
    const int killed = (g.penalty_flags & KILLED_ENEMY) ? KILL_WEIGHT : 0;
    return std::max(g.objects_left, 0) * OBJECT_WEIGHT + walk(g) + ticks / (2 * TICKS_PER_CELL) + trapped + killed -
           g.score / POINTS_PER_CELL - promise(g);
}

// An enemy near the hero is in his way; one far off leaves him time.
int Guide::danger(const Game& g) const {
    const Actor& h = g.actors[HERO];
    int nearest = DANGER_RANGE;
    for (int k = 1; k <= g.enemy_count; ++k) {
        const Actor& e = g.actors[k];
        nearest = std::min(nearest, (std::abs(e.x - h.x) + std::abs(e.y - h.y)) / CELL_SIZE);
    }
    return (DANGER_RANGE - nearest) * DANGER_TICKS;
}

int Guide::promise(const Game& g) const {
    int cells = 0;
    if (settings_.flash_first && g.flash_cell != NO_CELL) cells += FLASH_PROMISE;
    if (settings_.bonus_hunt) {
        if (bonus_dropped(g)) {
            cells += BONUS_DROPPED_PROMISE;
        } else if (bonus_carrier(g) != 0) {
            cells += BONUS_WOKEN_PROMISE;
        }
    }
    return cells;
}

// The bonus is still to be had: asleep in the bricks, carried, or dropped.
bool Guide::bonus_in_play(const Game& g) const {
    return settings_.bonus_hunt && (g.hidden_count > 0 || bonus_carrier(g) != 0 || bonus_dropped(g));
}

// The bonus's next step: the bonus itself once dropped, the enemy carrying it
// (to dig a hole in its way), or a cell from which a sleeping enemy's brick
// can be dug.
bool Guide::mark_bonus_targets(const Game& g, bool (&targets)[GRID_CELLS]) const {
    bool any = false;
    for (int i = 0; i < GRID_CELLS; ++i) {
        if (g.play_grid[i] == BONUS) targets[i] = any = true;
    }
    if (any) return true;
    if (const int k = bonus_carrier(g)) {
        targets[cell_of(g.actors[k].x, g.actors[k].y)] = true;
        return true;
    }
    for (int i = 0; i < g.hidden_count; ++i) {
        const int above = g.hidden_cells[i] - GRID_COLUMNS;
        for (const int from : {above - 1, above + 1}) {
            if (from >= 0 && from < GRID_CELLS) targets[from] = any = true;
        }
    }
    return any;
}

int Guide::walk(const Game& g) {
    const uint64_t key = walk_key(g);
    Remembered& slot = memory_[key & ((1u << MEMORY_BITS) - 1)];
    if (slot.key == key) return slot.steps;
    slot = Remembered{key, measure_walk(g)};
    return slot.steps;
}

int Guide::measure_walk(const Game& g) const {
    bool targets[GRID_CELLS] = {};
    bool any = false;
    if (g.objects_left <= 0) {
        for (int cell : exits_) targets[cell] = any = true;
    } else if (settings_.flash_first && g.flash_cell != NO_CELL) {
        targets[g.flash_cell] = any = true;
    } else if (bonus_in_play(g) && mark_bonus_targets(g, targets)) {
        any = true;
    } else {
        for (int r = 0; r < LEVEL_ROWS; ++r) {
            for (int c = 0; c < LEVEL_COLUMNS; ++c) {
                const int cell = level_cell(r, c);
                if (g.play_grid[cell] == OBJECT) targets[cell] = any = true;
            }
        }
        // Objects carried away: the carrier is the target.
        for (int k = 1; k <= g.enemy_count; ++k) {
            const Actor& e = g.actors[k];
            if ((e.flags & CARRYING) && !(e.flags & HIDDEN)) targets[cell_of(e.x, e.y)] = any = true;
        }
    }
    const int nearest = any ? steps_to_nearest(g, targets, settings_.brick_beside) : UNREACHABLE;
    return nearest == UNREACHABLE ? 2 * GRID_COLUMNS : nearest;  // no known way: far, not hopeless
}

}  // namespace solver
