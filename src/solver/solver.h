// The solver: searches the engine for a run that passes a level, and goes on
// looking for a better one (a higher final score) while its time lasts.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/movie.h"
#include "engine/play_grid.h"

namespace solver {

struct SolveOptions {
    double seconds = 60;  // the whole budget
    int threads = 2;      // searches run side by side, each with settings of its own
    bool first = false;   // stop at the first run found instead of looking for a better one
    int32_t enough = 0;   // stop once a run makes at least this final score (0: look on)
    // The most memory the searches' tables may take together, in bytes (0:
    // as much as the widest search wants); wide searches are narrowed to fit.
    size_t memory = 0;
};

// Read by another thread while the search runs; `cancel` stops it early.
struct SolveProgress {
    std::atomic<long> states{0};        // game states explored
    std::atomic<int> most_objects{0};   // the most objects any state has taken
    std::atomic<int32_t> best_score{0}; // final score of the best run so far
    std::atomic<bool> found{false};
    std::atomic<bool> cancel{false};
};

struct Solution {
    bool found;
    int ticks;            // game ticks of the run
    int32_t final_score;  // as the level summary counts it
    long states;
    double seconds;
    uint8_t record[engine::MOVIE_BUFFER_BYTES];  // the run as a movie record
    int record_length;
};

// The name a solved run is stored under.
constexpr const char* SOLVER_HOLDER = "QUARRIMOX";

// Searches the level for up to options.seconds (or until cancelled).
void solve(const uint8_t (&level_record)[engine::LEVEL_RECORD_BYTES], const SolveOptions& options,
           SolveProgress& progress, Solution& solution);

}  // namespace solver
