// The way a hint found, as the play field shows it: the next few seconds of
// the digger's path as a trail of dots and the bricks he digs marked, traced
// by playing the found run on from the moment the hint was asked for.
#pragma once

#include "engine/game.h"
#include "engine/holes.h"
#include "engine/play_grid.h"
#include "frame/rewind_ring.h"
#include "solver/hint_search.h"

namespace flow {

constexpr int WAY_SHOWN_TICKS = 4 * frame::TICKS_PER_SECOND;
constexpr int WAY_DOT_TICKS = 4;         // a dot every fourth tick
constexpr int WAY_MAX_DOTS = WAY_SHOWN_TICKS / WAY_DOT_TICKS;
constexpr int WAY_MAX_DIGS = engine::HOLE_RECORD_COUNT;

struct HintWay {
    engine::Position dots[WAY_MAX_DOTS];  // the digger's middle
    int dot_count;
    int dig_cells[WAY_MAX_DIGS];  // grid cells dug
    int dig_count;
    int ticks_to_pass;  // the whole way on, from the moment asked about
};

// The first WAY_SHOWN_TICKS of the found run after `from` (the game at the
// moment the hint was asked for), ending early at a pass or a death.
HintWay trace_hint_way(const engine::Game& from, const solver::HintResult& found);

// Draws the dots and dig marks onto the screen surface, over the field; the
// caller copies the screen to the display.
void draw_hint_way(const HintWay& way);

}  // namespace flow
