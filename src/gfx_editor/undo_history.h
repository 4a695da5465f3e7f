// The graphics editor's undo and redo: the tile's earlier states, as many as
// UNDO_STEPS, and the states undone since the last change.
#pragma once
#include <cstdint>

#include "gfx_editor/drawing_tools.h"

namespace gfx_editor {

constexpr int UNDO_STEPS = 64;

// Forgets both directions (another tile is edited now).
void clear_undo_history();

// Before a change: `before` is the state undo goes back to. A change drops
// what could have been redone. When full, the oldest state is dropped.
void remember_for_undo(const uint8_t* before);

// Puts the previous state into `tile` (its current state can be redone).
// False, with the tile untouched, when there is none.
bool undo_tile_change(uint8_t* tile);

// Puts the state last undone back into `tile`. False when there is none.
bool redo_tile_change(uint8_t* tile);

}  // namespace gfx_editor
