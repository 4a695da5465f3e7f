// qxtool bench: how fast the engine replays level 0's movie, and how fast a
// whole game is saved and restored.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "qxtool/commands.h"
#include "qxtool/options.h"
#include "qxtool/replay.h"

namespace qxtool {

namespace {

constexpr long DEFAULT_RUNS = 300;
constexpr long SNAPSHOTS_PER_RUN = 10000;

double seconds_now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Keeps the compiler from folding copies that nothing seems to read.
void touch_memory() { asm volatile("" ::: "memory"); }

Replay replay;
engine::Game snapshot;

// Saves and restores the game at one point of the run, as a search does.
double time_snapshots(long count) {
    const double start = seconds_now();
    for (long i = 0; i < count; ++i) {
        snapshot = replay.game;
        touch_memory();
        replay.game = snapshot;
        touch_memory();
    }
    return seconds_now() - start;
}

}  // namespace

int run_bench(int argc, char** argv) {
    long runs = DEFAULT_RUNS;
    if (argc == 2 && std::strcmp(argv[0], "--runs") == 0) {
        if (!parse_int(argv[1], 1, 1000000, &runs)) argc = -1;
    }
    if (argc != 0 && argc != 2) {
        std::fprintf(stderr, "usage: qxtool bench [--runs N]\n");
        return 2;
    }
    long ticks = 0;
    double busy = 0;
    double snapshot_busy = 0;
    for (long run = 0; run < runs; ++run) {
        if (!start_replay(replay, 0)) return 1;
        const double start = seconds_now();
        while (!replay_exhausted(replay)) {
            if (replay_frame(replay)) ++ticks;
            if (replay.game.level_passed != 0 || replay.game.hero_died != 0) break;
        }
        busy += seconds_now() - start;
        snapshot_busy += time_snapshots(SNAPSHOTS_PER_RUN);
    }
    if (ticks == 0 || busy <= 0 || snapshot_busy <= 0) return 1;
    const double snapshots = static_cast<double>(runs * SNAPSHOTS_PER_RUN);
    std::printf("%ld runs of level 0, %ld game ticks in %.3f s: %.0f ticks/s, %.1f ns per tick\n", runs, ticks,
                busy, static_cast<double>(ticks) / busy, busy * 1e9 / static_cast<double>(ticks));
    std::printf("%.0f snapshots of a %zu-byte game: %.0f save+restore/s, %.1f ns each\n", snapshots,
                sizeof(engine::Game), snapshots / snapshot_busy, snapshot_busy * 1e9 / snapshots);
    return 0;
}

}  // namespace qxtool
