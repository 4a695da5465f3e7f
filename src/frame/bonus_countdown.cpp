/*
 * Counts calls while a game is active and its bonus runs; each sixtieth takes one point off and
 * marks the status changed.
 */
#include "frame/bonus_countdown.h"

#include "engine/game_state.h"

namespace frame {

void count_down_bonus() {
    using namespace engine;
    if (!game_active || bonus == 0 || bonus_frozen) return;
    bonus_ticks += 1;
    if (bonus_ticks < BONUS_FRAMES) return;
    bonus_ticks = 0;
    bonus -= 1;
    status_changed += 1;
}

}  // namespace frame
