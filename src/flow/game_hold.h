// The game screens' share of every frame before the game's step: the volume
// keys, the note under the play field, and pausing. Says whether the game
// must stand still this frame (paused, or a jingle between levels playing).
#pragma once

#include "frame/shown_game.h"

namespace flow {

bool hold_game(frame::ShownGame& shown);

}  // namespace flow
