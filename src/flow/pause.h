// Pausing play: P or the Pause key, or the window losing the keyboard. While
// paused nothing moves, the bonus stands still and no tick is recorded, so a
// pause leaves the run exactly as it would have been.
#pragma once

#include "frame/shown_game.h"

namespace flow {

// Each frame before the game's step: P, Pause or a lost focus pause a
// person's play; P, Pause or any of the six move keys (or their controller
// buttons) go on. Play that ends ends the pause.
void pause_step(frame::ShownGame& shown);

// One of the six move keys, or its controller binding, was pressed this frame.
bool move_key_pressed();

}  // namespace flow
