// The graphics editor's undo and redo of the tile being edited: its earlier
// states, as many as UNDO_STEPS, and the states undone since the last change.
#pragma once

#include "frame/undo_history.h"
#include "gfx_editor/drawing_tools.h"

namespace gfx_editor {

constexpr int UNDO_STEPS = 64;

using TileHistory = frame::UndoHistory<TILE_PIXELS, UNDO_STEPS>;

}  // namespace gfx_editor
