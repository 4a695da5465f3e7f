// What a frame of a game changed, shown: cells drawn, sprites given and
// taken, sounds started and stopped.
#pragma once

#include "engine/game.h"
#include "engine/tick_report.h"

namespace frame {

// The report's changes in the order they happened, so that sprites take the
// same slots and squares reach the display in the same order as they would
// had each been drawn on the spot. The status line is the caller's.
void show_changes(const engine::Game& game, const engine::TickReport& changes);

}  // namespace frame
