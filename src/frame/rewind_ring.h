// The last 30 seconds of a person's attempt, kept as snapshots of the game
// every 10 recorded ticks in a ring of fixed size, so that play can step back
// in time. A snapshot holds the game and the recording's current pair: the
// pairs before it never change, so putting both back cuts the recorded run
// to the snapshot's tick and the run stays an exact replay.
#pragma once

#include <cstdint>

#include "engine/game.h"
#include "engine/movie.h"

namespace frame {

constexpr int TICKS_PER_SECOND = 50;
constexpr int REWIND_SNAPSHOT_TICKS = 10;
constexpr int REWIND_REACH_TICKS = 30 * TICKS_PER_SECOND;
// One more than the reach needs: the snapshot exactly 30 seconds back stays.
constexpr int REWIND_SNAPSHOTS = REWIND_REACH_TICKS / REWIND_SNAPSHOT_TICKS + 1;

struct RewindSnapshot {
    engine::Game game;
    uint8_t pair[2];  // the recording's pair at game.movie_cursor: count, action
    int tick;         // recorded ticks of the attempt
};

struct RewindRing {
    RewindSnapshot snapshots[REWIND_SNAPSHOTS];
    int newest;  // index of the newest snapshot
    int count;   // snapshots kept, the newest and those before it
    int ticks;   // recorded ticks of the attempt so far
};

// A new attempt: the ring holds its start only.
void start_rewind_ring(RewindRing& ring, const engine::Game& game, const engine::Movie& movie);

// After each recorded tick: every 10th is kept, the oldest snapshot making
// room once the ring is full.
void note_recorded_tick(RewindRing& ring, const engine::Game& game, const engine::Movie& movie);

// Puts the game and its recording back to the newest snapshot at least
// `ticks` before now, or to the oldest kept when none is that old; the
// snapshots after it are forgotten. False, nothing changed, when no
// snapshot is older than now.
bool rewind_ring_back(RewindRing& ring, int ticks, engine::Game& game, engine::Movie& movie);

}  // namespace frame
