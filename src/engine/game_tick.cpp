/*
 * Runs one frame in a fixed order: hero, enemies, holes, then the bonus countdown, all noting
 * changes in one report. While the level waits for its first action, the holes step still runs but
 * the bonus stands still.
 */
#include "engine/game_tick.h"

#include "engine/enemies.h"
#include "engine/game.h"
#include "engine/hero.h"
#include "engine/holes.h"
#include "engine/tick_report.h"

namespace engine {

namespace {
constexpr int TICK_CYCLE_LENGTH = 24;
}  // namespace

bool game_tick(Game& game, int action, TickReport& report) {
    if (action == ACTION_NONE && game.bonus_frozen) return false;  // the level has not started yet
    game.bonus_frozen = false;
    // Moves on before the hero's step, because a dig there reads its parity; 23 wraps to 0.
    game.tick_cycle = (game.tick_cycle + 1) % TICK_CYCLE_LENGTH;
    hero_step(game, action, report);
    enemies_step(game, report);
    return true;
}

void count_down_bonus(Game& game, TickReport& report) {
    if (game.bonus == 0 || game.bonus_frozen) return;
    game.bonus_ticks += 1;
    if (game.bonus_ticks < BONUS_FRAMES) return;
    game.bonus_ticks = 0;
    game.bonus -= 1;
    report.status_changed = true;
}

bool step_game(Game& game, int action, TickReport& report) {
    clear_report(report);
    const bool stepped = game_tick(game, action, report);
    holes_step(game, report);
    count_down_bonus(game, report);
    return stepped;
}

}  // namespace engine
