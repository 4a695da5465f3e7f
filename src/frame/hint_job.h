// A hint searched for while the frame loop goes on: on a thread of its own
// where the program may start one (the desktop), otherwise a frame's share
// of the search at a time (the browser). Either way the answer is the same,
// since the search counts states, not time.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "engine/game.h"
#include "engine/movie.h"
#include "frame/status_lines.h"
#include "solver/hint_search.h"

namespace frame {

struct HintJob {
    std::unique_ptr<solver::HintSearch> search;  // null: no hint asked for
    std::thread worker;                          // the desktop's search; it owns `search` until `done`
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    long state_budget = solver::HINT_STATES;     // states a search may explore
    char line[STATUS_LINE_LENGTH + 1] = {};      // what the hint says under the field
    bool line_covered = false;                   // a note stands over that line for now

    HintJob() = default;
    HintJob(const HintJob&) = delete;
    HintJob& operator=(const HintJob&) = delete;
    ~HintJob();
};

// Starts a search for a way on from `game`, whose run so far is the
// recording in `movie` (a running search is stopped first).
void start_hint_job(HintJob& job, const engine::Game& game, const engine::Movie& movie);

// Once a frame: the browser's share of the search; the answer so far
// (SEARCHING until the search has ended).
solver::HintStatus poll_hint_job(HintJob& job);

// The finished search's result; only once poll_hint_job has answered.
const solver::HintResult& hint_job_result(const HintJob& job);

// Stops the search and waits for its thread; the job holds nothing after.
void stop_hint_job(HintJob& job);

}  // namespace frame
