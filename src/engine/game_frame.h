// The engine's share of one frame, the same for the game and for tools.
#pragma once

namespace engine {

// game_tick, holes_step and the bonus countdown. True when the game tick ran
// the hero step.
bool game_frame();

}  // namespace engine
