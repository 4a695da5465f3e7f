// A death shown before the level starts again: while the death's tune plays,
// and for a second at least, the digger flashes where he was caught and
// CAUGHT stands on the row under the field. Nothing of the game moves
// meanwhile; the move keys held at the death move nothing in the new attempt
// until they are pressed again.
#pragma once

#include "frame/shown_game.h"

namespace flow {

constexpr int DEATH_SHOW_FRAMES = 50;    // 1 second
constexpr int DEATH_FLASH_FRAMES = 6;    // the digger shown, then hidden, for this long each
constexpr const char* CAUGHT_TEXT = "CAUGHT";

// The hero has died: the show and the death's tune start, and the restart
// follows their end.
void start_death_show(frame::ShownGame& shown);

// Each frame of the show, before the jingle is counted: the digger's flash.
void death_show_step(frame::ShownGame& shown);

}  // namespace flow
