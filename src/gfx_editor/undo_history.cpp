/*
 * Keeps two rings of tile copies; a step pops a tile from one and pushes the current tile on the
 * other, so undo and redo are one move in opposite directions.
 */
#include "gfx_editor/undo_history.h"

#include <cstring>

namespace gfx_editor {

namespace {

void push(TileStack& stack, const uint8_t* tile) {
    std::memcpy(stack.states[stack.top], tile, TILE_PIXELS);
    stack.top = (stack.top + 1) % UNDO_STEPS;
    if (stack.count < UNDO_STEPS) ++stack.count;
}

void pop(TileStack& stack, uint8_t* tile) {
    // Adding UNDO_STEPS - 1 steps back without going negative: with 64 steps, top 0 becomes 63 %
    // 64 = 63.
    stack.top = (stack.top + UNDO_STEPS - 1) % UNDO_STEPS;
    --stack.count;
    std::memcpy(tile, stack.states[stack.top], TILE_PIXELS);
}

bool step(TileStack& from, TileStack& to, uint8_t* tile) {
    if (from.count == 0) return false;
    uint8_t current[TILE_PIXELS];
    // pop overwrites the tile, so the current state is copied out first.
    std::memcpy(current, tile, TILE_PIXELS);
    pop(from, tile);
    push(to, current);
    return true;
}

}  // namespace

void clear_undo_history(UndoHistory& history) {
    history.undone_from.count = 0;
    history.redone_from.count = 0;
}

void remember_for_undo(UndoHistory& history, const uint8_t* before) {
    push(history.undone_from, before);
    history.redone_from.count = 0;
}

bool undo_tile_change(UndoHistory& history, uint8_t* tile) {
    return step(history.undone_from, history.redone_from, tile);
}

bool redo_tile_change(UndoHistory& history, uint8_t* tile) {
    return step(history.redone_from, history.undone_from, tile);
}

}  // namespace gfx_editor
