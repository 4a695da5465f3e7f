/*
 * Plays one search move by stepping the engine frame by frame, recording the actions and frame
 * counts that repeat it. play_move resets the record, then hands over to the wait, dig or walk
 * player, which changes the game in place. A refused or failed move is not undone, so callers play
 * on a copy.
 */
#include "solver/moves.h"

#include "engine/game_tick.h"
#include "engine/pixel_tables.h"

namespace solver {

namespace {

using namespace engine;

// Indexed by Move, so the order must follow that enum.
constexpr uint8_t MOVE_ACTION[MOVE_COUNT] = {ACTION_LEFT,     ACTION_RIGHT,     ACTION_UP,  ACTION_DOWN,
                                             ACTION_DIG_LEFT, ACTION_DIG_RIGHT, ACTION_NONE};

MoveResult play_wait(Game& g, TickReport& report, MoveRun& run) {
    if (g.bonus_frozen) return MoveResult::REFUSED;  // nothing moves before the first action anyway
    for (int t = 0; t < WAIT_TICKS && g.hero_died == 0; ++t) step_game(g, ACTION_NONE, report);
    run.count[0] = run.ticks = WAIT_TICKS;
    return g.hero_died == 0 ? MoveResult::MADE : MoveResult::DIED;
}

MoveResult play_dig(Game& g, TickReport& report, uint8_t action, MoveRun& run) {
    step_game(g, action, report);
    run.count[0] = run.ticks = 1;
    if (!(g.actors[HERO].flags & DIGGING)) return MoveResult::REFUSED;
    run.parts = 2;
    // The key's own frame counts towards the limit, so the second part gets at most 119 of the 120
    // frames.
    while (g.hero_died == 0 && !at_decision_point(g) && run.ticks < MOVE_TICK_LIMIT) {
        step_game(g, ACTION_NONE, report);
        ++run.count[1];
        ++run.ticks;
    }
    if (g.hero_died != 0) return MoveResult::DIED;
    return at_decision_point(g) ? MoveResult::MADE : MoveResult::TOO_LONG;
}

MoveResult play_walk(Game& g, TickReport& report, uint8_t action, MoveRun& run) {
    const int start_cell = hero_cell(g);
    const Actor before = g.actors[HERO];
    for (;;) {
        step_game(g, action, report);
        ++run.ticks;
        run.count[0] = run.ticks;
        const Actor& h = g.actors[HERO];
        if (g.hero_died != 0) return MoveResult::DIED;
        if (g.level_passed != 0) return MoveResult::MADE;
        // Only the first frame can refuse a walk; a hero who has begun to fall is let through even
        // if not yet displaced.
        if (run.ticks == 1 && h.x == before.x && h.y == before.y && !(h.flags & FALLING)) return MoveResult::REFUSED;
        // Alignment alone is not enough: the hero may still be aligned in the cell he started
        // from.
        if (at_decision_point(g) && hero_cell(g) != start_cell) return MoveResult::MADE;
        if (run.ticks >= MOVE_TICK_LIMIT) return MoveResult::TOO_LONG;
    }
}

}  // namespace

bool at_decision_point(const Game& g) {
    const Actor& h = g.actors[HERO];
    return align_step_x[h.x] == 0 && align_step_y[h.y] == 0 && (h.flags & (FALLING | DIGGING)) == 0;
}

int hero_cell(const Game& g) { return cell_of(g.actors[HERO].x, g.actors[HERO].y); }

MoveResult play_move(Game& g, TickReport& report, Move move, MoveRun& run) {
    const uint8_t action = MOVE_ACTION[move];
    // One part by default; only a dig raises it to two, using the preset ACTION_NONE.
    run = MoveRun{{action, ACTION_NONE}, {0, 0}, 1, 0};
    switch (move) {
    case MOVE_WAIT:
        return play_wait(g, report, run);
    case MOVE_DIG_LEFT:
    case MOVE_DIG_RIGHT:
        return play_dig(g, report, action, run);
    default:
        return play_walk(g, report, action, run);
    }
}

}  // namespace solver
