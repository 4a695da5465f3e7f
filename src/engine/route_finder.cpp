/*
 * Works out which way an enemy should go by testing whole columns of the grid as bit masks instead
 * of walking cell by cell. rebuild_column_masks turns play_grid into masks, rebuild_hero_masks
 * adds the stops that depend on the hero, and choose_direction reads both without looking at
 * hero_masks_stale, so the hero masks must be rebuilt before it. enemy_direction asks
 * choose_direction only when the epoch or one of the two cells differs from its memo; code that
 * changes a mask must therefore raise the epoch.
 */
#include "engine/route_finder.h"

#include <bit>

#include "engine/actor.h"
#include "engine/game.h"
#include "engine/pixel_tables.h"
#include "engine/tiles.h"

namespace engine {

namespace {

constexpr int FIRST_LEVEL_COLUMN = 2;  // grid column of level column 0
constexpr uint32_t BORDER_ROW_BIT = 1;  // grid row 0, above the level
constexpr int NO_DISTANCE = 100;
constexpr uint32_t ALL_ROWS = 0xFFFF;

// Row bits grow down the screen, so lowest_bit finds the first stop met going down and highest_bit
// the first going up. Both give 0 for 0.
uint32_t lowest_bit(uint32_t v) { return v & (0u - v); }
uint32_t highest_bit(uint32_t v) { return std::bit_floor(v); }

int level_column_of_cell(int cell) { return cell % GRID_COLUMNS - FIRST_LEVEL_COLUMN; }
uint16_t row_bit_of_cell(int cell) { return static_cast<uint16_t>(1u << (cell / GRID_COLUMNS)); }

// The state of one general search, and the ranking of its candidates.
struct Search {
    uint32_t best_rows;
    int best_dist;
    int result;
    uint32_t hero_bit;
    uint32_t hero_rows_up;

    // Offers row h at distance d in direction dir; true when h is the hero's row.
    bool offer(uint32_t h, int d, int dir) {
        // Stops rank with the hero's row first, then rows above it, then rows below, the nearer to
        // the hero the better; best_rows keeps the rows that still beat the last choice. With the
        // hero in row 8, a stop in row 10 leaves rows 0 to 9, and one in row 5 then leaves rows 6
        // to 8.
        if ((h & hero_rows_up) == 0) {
            best_rows = h - 1;
            result = dir;
            return false;
        }
        if (h != hero_bit) {
            best_rows = hero_rows_up & (0u - 2 * h);
            result = dir;
            return false;
        }
        best_rows = hero_bit;
        // Strictly nearer, so on a tie the direction offered first stays: left before right.
        if (d < best_dist) {
            best_dist = d;
            result = dir;
        }
        return true;
    }
};

// The straight run along the enemy's own row: every column between it and the
// hero must be passable and standable at that row.
bool clear_run(const RouteMasks& m, int from, int to, int step, uint32_t a) {
    // The column `to` must lie in the direction of step and differ from `from`, as
    // choose_direction ensures; otherwise j would run past it.
    const uint16_t* pass = m.pass();
    for (int j = from + step;; j += step) {
        if (!(m.stand[j] & a) || !(pass[j] & a)) return false;
        if (j == to) return true;
    }
}

// One sideways column of the general search; false ends the scan. Unlike the
// own column, the nearest stop is taken before best_rows filters it (movies rely on it).
bool scan_column(const RouteMasks& m, Search& s, int j, int d, int dir, uint32_t a, uint32_t above, uint32_t below) {
    if (!(m.blocked_below[j] & a)) {
        const uint32_t h = lowest_bit(below & m.down_stop[j]) & s.best_rows;
        if (h != 0 && s.offer(h, d, dir)) return false;
    }
    if (!(m.stand[j] & a)) return false;
    if (!(m.not_ladder[j] & a)) {
        const uint32_t h = highest_bit(above & m.up_stop[j]) & s.best_rows;
        if (h != 0 && s.offer(h, d, dir)) return false;
    }
    return true;
}

}  // namespace

void rebuild_column_masks(Game& game) {
    RouteMasks& m = game.masks;
    uint16_t* pass_mask = m.pass();
    for (int j = 0; j < LEVEL_COLUMNS; ++j) {
        // Bit 0 of not_ladder makes row 0 a stop for every climb, so choose_direction finds one
        // whenever the enemy is below row 0.
        uint16_t pass = 0, not_ladder = BORDER_ROW_BIT, blocked = 0, stand = 0;
        for (int r = 1; r <= LEVEL_ROWS; ++r) {
            const int c = game.play_grid[GRID_COLUMNS * r + j + FIRST_LEVEL_COLUMN];
            const int b = game.play_grid[GRID_COLUMNS * (r + 1) + j + FIRST_LEVEL_COLUMN];
            const uint16_t bit = static_cast<uint16_t>(1u << r);
            if (in_set(PASSABLE, c)) pass |= bit;
            if (c != LADDER) not_ladder |= bit;
            if (in_set(BLOCKS_DESCENT, b)) blocked |= bit;
            if (in_set(HOLDS, c) || in_set(STAND_ON, b)) stand |= bit;
        }
        pass_mask[j] = pass;
        m.not_ladder[j] = not_ladder;
        m.blocked_below[j] = blocked;
        m.stand[j] = stand;
    }
    pass_mask[-1] = 0;
    pass_mask[LEVEL_COLUMNS] = 0;
    m.hero_masks_stale = true;
    m.epoch += 1;
}

void rebuild_hero_masks(Game& game) {
    RouteMasks& m = game.masks;
    const uint16_t* pass_mask = m.pass();
    const Actor& hero = game.actors[HERO];
    const uint32_t hb = 1u << row_of_y[hero.y];
    const int hc = column_of_x[hero.x] - FIRST_LEVEL_COLUMN;
    m.epoch += 1;
    m.hero_rows_up = 2 * hb - 1;
    m.hero_rows_down = 0u - hb;
    for (int j = 0; j < LEVEL_COLUMNS; ++j) {
        // n is the next column towards the hero. A climb may stop at or above the hero's row where
        // the enemy can step to n, or where the ladder ends; side exits still below the hero are
        // passed by.
        const int n = j < hc ? j + 1 : (j > hc ? j - 1 : j);
        const uint32_t s = m.stand[j] & m.stand[n] & pass_mask[n];
        m.up_stop[j] = static_cast<uint16_t>((s & m.hero_rows_up) | m.not_ladder[j]);
        m.down_stop[j] = static_cast<uint16_t>((s & m.hero_rows_down) | m.blocked_below[j]);
    }
}

void set_pass_bit(Game& game, int cell) {
    // BRICK and HOLE are both in STAND_ON and BLOCKS_DESCENT and neither is in HOLDS, so a brick
    // becoming a hole changes no other column mask. Cell 100 is level column 14, grid row 3.
    game.masks.pass()[level_column_of_cell(cell)] |= row_bit_of_cell(cell);
    game.masks.hero_masks_stale = true;
    game.masks.epoch += 1;
}

void clear_pass_bit(Game& game, int cell) {
    game.masks.pass()[level_column_of_cell(cell)] &= static_cast<uint16_t>(~row_bit_of_cell(cell));
    game.masks.hero_masks_stale = true;
    game.masks.epoch += 1;
}

int choose_direction(const Game& game, int x, int y) {
    const RouteMasks& m = game.masks;
    const uint16_t* pass_mask = m.pass();
    const Actor& hero = game.actors[HERO];
    const int er = row_of_y[y];
    const uint32_t a = 1u << er;
    const int ecl = column_of_x[x] - FIRST_LEVEL_COLUMN;
    const int hr = row_of_y[hero.y];
    const uint32_t hb = 1u << hr;
    const int hc = column_of_x[hero.x] - FIRST_LEVEL_COLUMN;

    if (er == hr) {
        if (ecl == hc) return ACTION_NONE;
        if (hc < ecl && clear_run(m, ecl, hc, -1, a)) return ACTION_LEFT;
        if (hc > ecl && clear_run(m, ecl, hc, +1, a)) return ACTION_RIGHT;
    }

    Search s{ALL_ROWS, NO_DISTANCE, ACTION_NONE, hb, m.hero_rows_up};
    const uint32_t above = a - 1;
    const uint32_t below = 0u - 2 * a;

    if (!(m.not_ladder[ecl] & a)) {
        const uint32_t h = highest_bit(above & m.up_stop[ecl]);
        if (s.offer(h, 0, ACTION_UP)) return ACTION_UP;
    }
    if (!(m.blocked_below[ecl] & a)) {
        // An empty set offers nothing (offering 0 would turn the answer down); movies depend on it.
        const uint32_t h = lowest_bit(below & m.down_stop[ecl] & s.best_rows);
        if (h != 0 && s.offer(h, 0, ACTION_DOWN)) return ACTION_DOWN;
    }
    for (int j = ecl - 1; pass_mask[j] & a; --j) {
        if (!scan_column(m, s, j, ecl - j, ACTION_LEFT, a, above, below)) break;
    }
    for (int j = ecl + 1; pass_mask[j] & a; ++j) {
        if (!scan_column(m, s, j, j - ecl, ACTION_RIGHT, a, above, below)) break;
    }
    return s.result;
}

int enemy_direction(Game& game, int k) {
    const Actor& e = game.actors[k];
    const Actor& hero = game.actors[HERO];
    const auto enemy_cell = static_cast<int16_t>(cell_of(e.x, e.y));
    const auto hero_cell = static_cast<int16_t>(cell_of(hero.x, hero.y));
    RouteMemo& memo = game.masks.memo[k];
    // choose_direction uses x and y only through their row and column, so the answer holds while
    // the enemy moves within its cell.
    if (memo.epoch != game.masks.epoch || memo.enemy_cell != enemy_cell || memo.hero_cell != hero_cell) {
        memo = RouteMemo{game.masks.epoch, enemy_cell, hero_cell, choose_direction(game, e.x, e.y)};
    }
    return memo.direction;
}

}  // namespace engine
