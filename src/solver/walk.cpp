#include "solver/walk.h"

#include <cstring>
#include <initializer_list>

#include "engine/pixel_tables.h"
#include "engine/tiles.h"

namespace solver {

namespace {

using namespace engine;

constexpr int DIG_STEPS = 3;  // a dig costs about as long as walking three cells
constexpr int STAIR_STEPS = 2 * DIG_STEPS;  // two digs: the brick beside first, then the one below it
constexpr int MAX_EDGES = 6;

bool open(uint8_t code) {
    return code == EMPTY || code == LADDER || code == BAR || code == TRAP_BRICK || code == OBJECT || code == BONUS ||
           code == HOLE;
}

// A brick can be dug out diagonally below the hero, and a mass of bricks
// entered as a staircase of such holes: a way in, if a slow one.
bool diggable(uint8_t code) { return code == BRICK; }

struct Edges {
    int16_t to[MAX_EDGES];
    uint8_t cost[MAX_EDGES];
    int count;
    void add(int cell, int steps) {
        to[count] = static_cast<int16_t>(cell);
        cost[count] = static_cast<uint8_t>(steps);
        ++count;
    }
};

void forward_edges(const uint8_t* grid, int c, BrickBeside rule, Edges& e) {
    e.count = 0;
    const uint8_t own = grid[c];
    const uint8_t below = grid[c + GRID_COLUMNS];
    const bool standing = own == LADDER || own == BAR || diggable(own) || in_set(SUPPORTING, below);
    if (!standing) {
        if (open(below)) e.add(c + GRID_COLUMNS, 1);  // falls
        return;
    }
    for (int side : {-1, 1}) {
        if (open(grid[c + side])) e.add(c + side, 1);
        // A dig beside the feet, then the drop into it; with a brick beside
        // him, that brick has to go first.
        if (!diggable(grid[c + side + GRID_COLUMNS])) continue;
        if (open(grid[c + side])) e.add(c + side + GRID_COLUMNS, DIG_STEPS);
        if (diggable(grid[c + side]) && (rule == BrickBeside::LOOSE || own != HOLE)) {
            e.add(c + side + GRID_COLUMNS, STAIR_STEPS);
        }
    }
    if (own == LADDER && open(grid[c - GRID_COLUMNS])) e.add(c - GRID_COLUMNS, 1);
    if (open(below)) e.add(c + GRID_COLUMNS, 1);
}

// The grid as the walk sees it now: a hole being dug counts as dug.
void current_grid(const Game& game, uint8_t* grid) {
    for (int i = 0; i < GRID_CELLS; ++i) {
        const uint8_t code = game.play_grid[i];
        grid[i] = code == SOLID && game.level_copy[i] == BRICK ? uint8_t{HOLE} : code;
    }
}

}  // namespace

int steps_to_nearest(const Game& game, const bool (&targets)[GRID_CELLS], BrickBeside rule) {
    uint8_t grid[GRID_CELLS];
    current_grid(game, grid);
    uint16_t steps[GRID_CELLS];
    for (uint16_t& s : steps) s = UNREACHABLE;
    int16_t bucket[STAIR_STEPS + 1][GRID_CELLS * MAX_EDGES];
    int counts[STAIR_STEPS + 1] = {};
    const int start = cell_of(game.actors[HERO].x, game.actors[HERO].y);
    steps[start] = 0;
    bucket[0][counts[0]++] = static_cast<int16_t>(start);
    Edges out;
    for (int d = 0, pending = 1; pending > 0; ++d) {
        const int slot = d % (STAIR_STEPS + 1);
        for (int i = 0; i < counts[slot]; ++i) {
            const int c = bucket[slot][i];
            --pending;
            if (steps[c] != d) continue;
            if (targets[c]) return d;
            forward_edges(grid, c, rule, out);
            for (int k = 0; k < out.count; ++k) {
                const int to = out.to[k];
                const int nd = d + out.cost[k];
                if (nd >= steps[to]) continue;
                steps[to] = static_cast<uint16_t>(nd);
                const int s = nd % (STAIR_STEPS + 1);
                bucket[s][counts[s]++] = static_cast<int16_t>(to);
                ++pending;
            }
        }
        counts[slot] = 0;
    }
    return UNREACHABLE;
}

}  // namespace solver
