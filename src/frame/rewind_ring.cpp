/*
 * Keeps periodic copies of a game and its recording's current pair in a circular array and
 * restores one on request. The ring must be started before the first tick is noted. Going back
 * drops the newer copies, so recording carries on from the restored tick.
 */
#include "frame/rewind_ring.h"

namespace frame {

namespace {

void keep(RewindSnapshot& snapshot, const engine::Game& game, const engine::Movie& movie, int tick) {
    snapshot.game = game;
    snapshot.pair[0] = movie.bytes[game.movie_cursor];
    snapshot.pair[1] = movie.bytes[game.movie_cursor + 1];
    snapshot.tick = tick;
}

// The i-th snapshot back from the newest (0: the newest).
int back_index(const RewindRing& ring, int i) { return (ring.newest - i + REWIND_SNAPSHOTS) % REWIND_SNAPSHOTS; }

}  // namespace

void start_rewind_ring(RewindRing& ring, const engine::Game& game, const engine::Movie& movie) {
    ring.newest = 0;
    ring.count = 1;
    ring.ticks = 0;
    keep(ring.snapshots[0], game, movie, 0);
}

void note_recorded_tick(RewindRing& ring, const engine::Game& game, const engine::Movie& movie) {
    ring.ticks += 1;
    if (ring.ticks % REWIND_SNAPSHOT_TICKS != 0) return;
    ring.newest = (ring.newest + 1) % REWIND_SNAPSHOTS;
    if (ring.count < REWIND_SNAPSHOTS) ring.count += 1;
    keep(ring.snapshots[ring.newest], game, movie, ring.ticks);
}

bool rewind_ring_back(RewindRing& ring, int ticks, engine::Game& game, engine::Movie& movie) {
    // With snapshots at ticks 0, 10, 20 and 30 and 37 ticks recorded, going back 20 gives target
    // 17, and the search stops at snapshot 10.
    const int target = ring.ticks - ticks;
    int back = 0;
    while (back + 1 < ring.count && ring.snapshots[back_index(ring, back)].tick > target) back += 1;
    const RewindSnapshot& snapshot = ring.snapshots[back_index(ring, back)];
    // The case right on a snapshot when no older one is kept or asked for, as at tick 0 of an
    // attempt.
    if (snapshot.tick >= ring.ticks) return false;
    game = snapshot.game;
    // The game is copied first, so the cursor used here is the snapshot's.
    movie.bytes[game.movie_cursor] = snapshot.pair[0];
    movie.bytes[game.movie_cursor + 1] = snapshot.pair[1];
    ring.newest = back_index(ring, back);
    ring.count -= back;
    ring.ticks = snapshot.tick;
    return true;
}

}  // namespace frame
