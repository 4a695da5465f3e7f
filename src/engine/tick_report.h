// What one frame of the game changed, for whoever shows it: cells to redraw,
// sprites that appear or go, sounds to start or stop, a changed status line.
// The engine only writes it; a tool that shows nothing just clears it.
#pragma once
#include <cstdint>

#include "engine/actor.h"
#include "engine/holes.h"

namespace engine {

// The engine's sound effects. Starting an effect that plays restarts it.
enum SoundEffect : uint8_t { SOUND_FALL = 0, SOUND_DIG = 1, SOUND_POP = 2 };

enum class Change : uint8_t {
    DRAW_CELL,       // cell: redraw from the grid (background, shadow, tile)
    DRAW_TILE,       // cell, tile: draw this tile over the cell
    BRICK_RESTORED,  // cell: the brick shows again over a refilling hole
    ESCAPE_LADDERS,  // every escape ladder of the level became a ladder
    SPRITE_ON,       // owner: give it a sprite
    SPRITE_OFF,      // owner: take its sprite away
    SOUND_START,     // value: the effect
    SOUND_STOP,      // value: the effect
};

// Owners of a sprite: actors 0..6, then the holes' animations, then the
// flashing object.
constexpr int HOLE_SPRITE_OWNER = MAX_ACTORS;
constexpr int FLASH_SPRITE_OWNER = HOLE_SPRITE_OWNER + HOLE_RECORD_COUNT;
constexpr int SPRITE_OWNER_COUNT = FLASH_SPRITE_OWNER + 1;

struct ChangeRecord {
    Change kind;
    int16_t where;  // a cell, or a sprite owner
    int16_t value;  // a tile, or a sound effect
};

// A frame changes little: the hero's pick-up and dig, three changes for each
// of six enemies, two for each of twenty holes and the ladder event stay
// well below this.
constexpr int TICK_REPORT_CAPACITY = 128;

struct TickReport {
    ChangeRecord changes[TICK_REPORT_CAPACITY];
    int count;
    bool status_changed;  // score, bonus or objects changed: the status line is stale
};

inline void clear_report(TickReport& report) {
    report.count = 0;
    report.status_changed = false;
}

inline void note(TickReport& report, Change kind, int where, int value = 0) {
    if (report.count >= TICK_REPORT_CAPACITY) return;
    report.changes[report.count++] = ChangeRecord{kind, static_cast<int16_t>(where), static_cast<int16_t>(value)};
}

}  // namespace engine
