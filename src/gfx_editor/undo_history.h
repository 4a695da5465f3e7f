// The graphics editor's undo and redo: the tile's earlier states, as many as
// UNDO_STEPS, and the states undone since the last change.
#pragma once
#include <cstdint>

#include "gfx_editor/drawing_tools.h"

namespace gfx_editor {

constexpr int UNDO_STEPS = 64;

// A stack whose bottom is overwritten once it is full.
struct TileStack {
    uint8_t states[UNDO_STEPS][TILE_PIXELS];
    int top;  // ring index of the next push
    int count;
};

struct UndoHistory {
    TileStack undone_from;  // earlier states
    TileStack redone_from;  // states undone
};

// Forgets both directions (another tile is edited now).
void clear_undo_history(UndoHistory& history);

// Before a change: `before` is the state undo goes back to. A change drops
// what could have been redone. When full, the oldest state is dropped.
void remember_for_undo(UndoHistory& history, const uint8_t* before);

// Puts the previous state into `tile` (its current state can be redone).
// False, with the tile untouched, when there is none.
bool undo_tile_change(UndoHistory& history, uint8_t* tile);

// Puts the state last undone back into `tile`. False when there is none.
bool redo_tile_change(UndoHistory& history, uint8_t* tile);

}  // namespace gfx_editor
