// The game's heartbeat: one action per tick for the hero, then the enemies;
// and the engine's whole share of a frame (the tick, the holes, the bonus).
#pragma once

namespace engine {

struct Game;
struct TickReport;

constexpr int BONUS_FRAMES = 60;  // the bonus drops by one every 1.2 seconds

// One game step with the hero's action 0..6. False, and nothing moves, while
// the level waits for its first action; true when the hero step ran (the tick
// counted).
bool game_tick(Game& game, int action, TickReport& report);

// The time bonus running down once the level has started.
void count_down_bonus(Game& game, TickReport& report);

// game_tick, holes_step and the bonus countdown: one frame of a game in
// play. The report is cleared first. True when the game tick counted.
bool step_game(Game& game, int action, TickReport& report);

}  // namespace engine
