/*
 * Runs one solver::HintSearch at a time for a job, either on a worker thread or in slices inside
 * poll_hint_job; a joinable worker is what tells the two apart. Starting and destroying a job both
 * go through stop_hint_job, so no thread outlives the search it works on.
 */
#include "frame/hint_job.h"

#include <chrono>

#include "platform/thread_support.h"

namespace frame {

namespace {

// The browser's share of a frame: the search gets most of the 20 ms a frame
// lasts, and the frame its drawing.
constexpr auto FRAME_SHARE = std::chrono::milliseconds(12);

void search_on_thread(HintJob& job) {
    job.search->run(job.cancel);
    // Set last, once run has returned, so that poll_hint_job can join without waiting for the
    // search.
    job.done.store(true, std::memory_order_release);
}

}  // namespace

HintJob::~HintJob() { stop_hint_job(*this); }

void start_hint_job(HintJob& job, const engine::Game& game, const engine::Movie& movie) {
    stop_hint_job(job);
    job.search = std::make_unique<solver::HintSearch>(game, movie.bytes, engine::movie_record_length(game),
                                                      job.state_budget);
    // Has to follow stop_hint_job, which leaves cancel set, and to come before the thread starts.
    job.cancel = false;
    job.done = false;
    if (platform::threads_available()) job.worker = std::thread(search_on_thread, std::ref(job));
}

solver::HintStatus poll_hint_job(HintJob& job) {
    if (!job.search) return solver::HintStatus::NOT_FOUND;
    if (job.worker.joinable()) {
        if (!job.done.load(std::memory_order_acquire)) return solver::HintStatus::SEARCHING;
        // The worker is no longer joinable after this, so later polls take the path below, where a
        // finished status skips the loop.
        job.worker.join();
        return job.search->result().status;
    }
    const auto until = std::chrono::steady_clock::now() + FRAME_SHARE;
    solver::HintStatus status = job.search->result().status;
    while (status == solver::HintStatus::SEARCHING && std::chrono::steady_clock::now() < until) {
        status = job.search->step(solver::HINT_SLICE);
    }
    return status;
}

const solver::HintResult& hint_job_result(const HintJob& job) { return job.search->result(); }

void stop_hint_job(HintJob& job) {
    job.cancel = true;
    // The join comes before the reset because the thread uses the search until it returns.
    if (job.worker.joinable()) job.worker.join();
    job.search.reset();
}

}  // namespace frame
