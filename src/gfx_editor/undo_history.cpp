#include "gfx_editor/undo_history.h"

#include "frame/undo_history.h"

namespace gfx_editor {

namespace {

frame::UndoHistory<TILE_PIXELS, UNDO_STEPS> tile_history;

}  // namespace

void clear_undo_history() { tile_history.clear(); }

void remember_for_undo(const uint8_t* before) { tile_history.remember(before); }

bool undo_tile_change(uint8_t* tile) { return tile_history.undo(tile); }

bool redo_tile_change(uint8_t* tile) { return tile_history.redo(tile); }

}  // namespace gfx_editor
