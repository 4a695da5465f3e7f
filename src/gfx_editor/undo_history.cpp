/*
 * Holds whole-tile snapshots in two fixed ring stacks. Undo and redo are one operation with the
 * stacks swapped: pop a state from one, push the state it replaces onto the other.
 */
#include "gfx_editor/undo_history.h"

#include <cstring>

namespace gfx_editor {

namespace {

// A stack whose bottom is overwritten once it is full.
struct TileStack {
    uint8_t states[UNDO_STEPS][TILE_PIXELS];
    int top;    // ring index of the next push
    int count;

    void push(const uint8_t* tile) {
        std::memcpy(states[top], tile, TILE_PIXELS);
        top = (top + 1) % UNDO_STEPS;
        if (count < UNDO_STEPS) ++count;
    }
    bool pop(uint8_t* tile) {
        if (count == 0) return false;
        // Adding UNDO_STEPS - 1 steps back one slot without going negative: from 0 to 63.
        top = (top + UNDO_STEPS - 1) % UNDO_STEPS;
        --count;
        std::memcpy(tile, states[top], TILE_PIXELS);
        return true;
    }
};

TileStack undone_from;  // earlier states
TileStack redone_from;  // states undone
uint8_t current[TILE_PIXELS];

bool step(TileStack& from, TileStack& to, uint8_t* tile) {
    if (from.count == 0) return false;
    // The pop overwrites tile, so its present state is saved first.
    std::memcpy(current, tile, TILE_PIXELS);
    from.pop(tile);
    to.push(current);
    return true;
}

}  // namespace

void clear_undo_history() {
    // Resetting the counts is enough; top may stay anywhere in the ring.
    undone_from.count = 0;
    redone_from.count = 0;
}

void remember_for_undo(const uint8_t* before) {
    undone_from.push(before);
    redone_from.count = 0;
}

bool undo_tile_change(uint8_t* tile) { return step(undone_from, redone_from, tile); }

bool redo_tile_change(uint8_t* tile) { return step(redone_from, undone_from, tile); }

}  // namespace gfx_editor
