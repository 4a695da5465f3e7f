// The search's moves: from a place where the hero stands aligned, a walk or
// climb to the next cell, a dig, or a short wait, each played to the next
// such place through the engine's own frame.
#pragma once
#include <cstdint>

#include "engine/game.h"
#include "engine/tick_report.h"

namespace solver {

enum Move { MOVE_LEFT, MOVE_RIGHT, MOVE_UP, MOVE_DOWN, MOVE_DIG_LEFT, MOVE_DIG_RIGHT, MOVE_WAIT, MOVE_COUNT };

constexpr int MOVE_TICK_LIMIT = 120;  // a move that has not reached a new cell by then is dropped
constexpr int WAIT_TICKS = 6;

// What one move played: a dig is the dig key for a frame and then nothing
// until the hero stands again, every other move one action throughout.
struct MoveRun {
    uint8_t action[2];
    int count[2];
    int parts;
    int ticks;
};

enum class MoveResult {
    MADE,     // the hero stands in a new place (or has passed the level)
    REFUSED,  // the move does nothing here
    DIED,     // the hero died on the way
    TOO_LONG, // no new place within MOVE_TICK_LIMIT frames
};

// The hero stands on a cell, neither falling nor digging.
bool at_decision_point(const engine::Game& game);

int hero_cell(const engine::Game& game);

// Plays a move from where the hero is to his next decision point.
MoveResult play_move(engine::Game& game, engine::TickReport& report, Move move, MoveRun& run);

}  // namespace solver
