/*
 * Each of the three steps runs even while the game is held; the pause flag is read after
 * pause_step, which may change it.
 */
#include "flow/game_hold.h"

#include "flow/bottom_line.h"
#include "flow/jingle.h"
#include "flow/pause.h"
#include "flow/volume_keys.h"

namespace flow {

bool hold_game(frame::ShownGame& shown) {
    volume_step();
    bottom_line_step(shown);
    pause_step(shown);
    return shown.paused || jingle_pending();
}

}  // namespace flow
