#include "engine/game_frame.h"

#include "app/bonus_countdown.h"
#include "engine/game_tick.h"
#include "engine/holes.h"

namespace engine {

bool game_frame() {
    const bool stepped = game_tick();
    holes_step();
    app::count_down_bonus();
    return stepped;
}

}  // namespace engine
