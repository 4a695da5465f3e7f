/*
 * Runs one frame in fixed order: game tick, holes, then the bonus countdown.
 */
#include "engine/game_frame.h"

#include "engine/game_tick.h"
#include "engine/holes.h"
#include "frame/bonus_countdown.h"

namespace engine {

bool game_frame() {
    const bool stepped = game_tick();
    holes_step();
    frame::count_down_bonus();
    return stepped;
}

}  // namespace engine
