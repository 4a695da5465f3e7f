// Things of a level that belong to no actor: the flashing object, the bricks
// hiding an enemy, and the escape ladders.
#pragma once

namespace engine {

struct Game;
struct TickReport;

constexpr int NO_CELL = -1;
constexpr int MAX_HIDDEN_CELLS = 3;
constexpr int MAX_FLASHING_OBJECTS = 3;

// The flashing object becomes an ordinary one.
void end_flashing(Game& game, TickReport& report);

// Turns every cell decoded as ESCAPE_LADDER into a LADDER.
void reveal_escape_ladders(Game& game, TickReport& report);

}  // namespace engine
