#include "solver/route_map.h"

#include <cstring>
#include <initializer_list>

#include "engine/tiles.h"

namespace solver {

namespace {

using namespace engine;

constexpr int DIG_STEPS = 3;  // a dig costs about as long as walking three cells
constexpr int MAX_EDGES = 6;

// The level as it is before anyone moves: starts empty, hidden enemies and
// trap bricks as the bricks they look like, escape ladders already there.
uint8_t fixed_code(uint8_t decoded) {
    switch (decoded) {
    case ENEMY_START:
    case HERO_START:
    case OBJECT:
    case FLASHING_OBJECT:
    case BONUS:
        return EMPTY;
    case ESCAPE_LADDER:
        return LADDER;
    case HIDDEN_ENEMY:
        return BRICK;
    default:
        return decoded;
    }
}

bool open(uint8_t code) { return code == EMPTY || code == LADDER || code == BAR || code == TRAP_BRICK; }

// A brick can be dug out from above or from beside its top, one hole after
// another: a way into a mass of bricks, if a slow one.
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

void forward_edges(const uint8_t* grid, int c, Edges& e) {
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
        // A dig beside the feet, then the drop into it.
        if (diggable(grid[c + side + GRID_COLUMNS])) e.add(c + side + GRID_COLUMNS, DIG_STEPS);
    }
    if (own == LADDER && open(grid[c - GRID_COLUMNS])) e.add(c - GRID_COLUMNS, 1);
    if (open(below)) e.add(c + GRID_COLUMNS, 1);
    if (diggable(below)) e.add(c + GRID_COLUMNS, DIG_STEPS);
}

}  // namespace

void build_route_map(const Game& game, RouteMap& map) {
    uint8_t grid[GRID_CELLS];
    for (int i = 0; i < GRID_CELLS; ++i) grid[i] = fixed_code(game.level_copy[i]);

    // Reverse edges: who reaches each cell in one move, and at what cost.
    static thread_local Edges into[GRID_CELLS];
    for (Edges& e : into) e.count = 0;
    Edges out;
    for (int c = GRID_COLUMNS; c < GRID_CELLS - GRID_COLUMNS; ++c) {
        if (!open(grid[c]) && !diggable(grid[c])) continue;
        forward_edges(grid, c, out);
        for (int k = 0; k < out.count; ++k) {
            Edges& in = into[out.to[k]];
            if (in.count < MAX_EDGES) in.add(c, out.cost[k]);
        }
    }

    // One shortest-path search backwards from every cell; costs are small,
    // so a bucket queue does.
    static thread_local int16_t bucket[DIG_STEPS + 1][GRID_CELLS * MAX_EDGES];
    for (int target = 0; target < GRID_CELLS; ++target) {
        uint16_t* steps = map.steps[target];
        for (int i = 0; i < GRID_CELLS; ++i) steps[i] = UNREACHABLE;
        steps[target] = 0;
        int counts[DIG_STEPS + 1] = {};
        bucket[0][counts[0]++] = static_cast<int16_t>(target);
        for (int d = 0, pending = 1; pending > 0; ++d) {
            const int slot = d % (DIG_STEPS + 1);
            for (int i = 0; i < counts[slot]; ++i) {
                const int c = bucket[slot][i];
                --pending;
                if (steps[c] != d) continue;
                const Edges& in = into[c];
                for (int k = 0; k < in.count; ++k) {
                    const int from = in.to[k];
                    const int nd = d + in.cost[k];
                    if (nd >= steps[from]) continue;
                    steps[from] = static_cast<uint16_t>(nd);
                    const int s = nd % (DIG_STEPS + 1);
                    bucket[s][counts[s]++] = static_cast<int16_t>(from);
                    ++pending;
                }
            }
            counts[slot] = 0;
        }
    }
}

}  // namespace solver
