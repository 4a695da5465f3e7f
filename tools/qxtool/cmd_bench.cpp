// qxtool bench: how fast the engine replays level 0's movie.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/game_state.h"
#include "engine/game_tick.h"
#include "qxtool/commands.h"
#include "qxtool/options.h"
#include "qxtool/replay.h"

namespace qxtool {

namespace {

constexpr long DEFAULT_RUNS = 300;

double seconds_now() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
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
    use_action_list(nullptr, 0);
    long ticks = 0;
    double busy = 0;
    for (long run = 0; run < runs; ++run) {
        if (!start_replay(0)) return 1;
        const double start = seconds_now();
        while (!replay_exhausted()) {
            if (replay_frame()) ++ticks;
            if (engine::level_passed != 0 || engine::hero_died != 0) break;
        }
        busy += seconds_now() - start;
        engine::stop_play();
    }
    if (ticks == 0 || busy <= 0) return 1;
    std::printf("%ld runs of level 0, %ld game ticks in %.3f s: %.0f ticks/s, %.1f ns per tick\n", runs, ticks,
                busy, static_cast<double>(ticks) / busy, busy * 1e9 / static_cast<double>(ticks));
    return 0;
}

}  // namespace qxtool
