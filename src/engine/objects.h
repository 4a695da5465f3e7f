// Things of a level that belong to no actor: the flashing object, the bricks
// hiding an enemy, and the escape ladders.
#pragma once

#include "frame/sprites.h"

namespace engine {

constexpr int NO_CELL = -1;
constexpr int MAX_HIDDEN_CELLS = 3;
constexpr int MAX_FLASHING_OBJECTS = 3;
constexpr int FLASH_PHASES = 64;

// The object that flashes and is worth 8000 when taken first; NO_CELL when the
// level has none or once any object has been taken.
extern int flash_cell;
extern int flash_phase;  // 0..63
extern frame::SpriteSlot* flash_sprite;

// Bricks that hide an enemy, in the order found.
extern int hidden_cells[MAX_HIDDEN_CELLS];
extern int hidden_count;

// Frees the flashing object's sprite; the object becomes an ordinary one.
void end_flashing();

// Turns every cell decoded as ESCAPE_LADDER into a LADDER and draws it.
void reveal_escape_ladders();

}  // namespace engine
