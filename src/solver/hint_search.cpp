#include "solver/hint_search.h"

#include <algorithm>
#include <cstring>


namespace solver {

namespace {

using namespace engine;

// From narrow, quick searches to wide ones. A hint wants any way on soon;
// the points the way makes matter less, so no extras are chased, and a
// search that loses its way gives up sooner. The moment asked about fixes
// the level's chances, so the searches differ in the order they give
// near-equal states instead (their jitter).
constexpr int HINT_STALL_ROUNDS = 80;
constexpr GuideSettings PLAIN = {0, false, false};
constexpr GuideSettings SPARING = {40, false, false};  // trapping an enemy costs
constexpr BeamSetting HINT_SETTINGS[] = {
    {64, PLAIN, false, 0, HINT_STALL_ROUNDS},      {64, SPARING, false, 16, HINT_STALL_ROUNDS},
    {256, SPARING, false, 0, HINT_STALL_ROUNDS},   {256, PLAIN, false, 16, HINT_STALL_ROUNDS},
    {256, SPARING, false, 48, HINT_STALL_ROUNDS},  {1024, SPARING, false, 0, HINT_STALL_ROUNDS},
    {1024, PLAIN, false, 24, HINT_STALL_ROUNDS},   {1024, SPARING, false, 64, HINT_STALL_ROUNDS},
    {4096, SPARING, false, 0, HINT_STALL_ROUNDS},  {4096, PLAIN, false, 32, HINT_STALL_ROUNDS},
};
constexpr int HINT_SETTING_COUNT = sizeof HINT_SETTINGS / sizeof HINT_SETTINGS[0];
constexpr int WIDEST = 4096;

// Each kept state is tried with every move: about one in this many states
// explored is kept, and the table of seen states holds those.
constexpr long STATES_PER_KEPT = 5;
constexpr int MIN_SEEN_BITS = 14;
constexpr int MAX_SEEN_BITS = 20;

int seen_bits_for(long budget) {
    int bits = MIN_SEEN_BITS;
    while (bits < MAX_SEEN_BITS && (long{1} << bits) * 3 / 4 < budget / STATES_PER_KEPT) ++bits;
    return bits;
}

}  // namespace

HintSearch::HintSearch(const Game& game, const uint8_t* run, int run_length, long state_budget)
    : root_(game), budget_(std::max(state_budget, 1L)), seen_bits_(seen_bits_for(state_budget)) {
    // The run's complete pairs: a recording keeps an empty pair at its end.
    run_length_ = MOVIE_FIRST_PAIR;
    std::memset(run_, 0, sizeof run_);
    std::memcpy(run_, run, static_cast<size_t>(std::clamp(run_length, 0, MOVIE_FIRST_PAIR)));
    result_ = HintResult{};
    result_.status = HintStatus::SEARCHING;
    for (int at = MOVIE_FIRST_PAIR; at + 1 < std::min(run_length, MOVIE_BUFFER_BYTES); at += 2) {
        if (run[at] == 0) break;
        run_[run_length_++] = run[at];
        run_[run_length_++] = run[at + 1];
        result_.start_ticks += run[at];
    }
    run_pairs_ = (run_length_ - MOVIE_FIRST_PAIR) / 2;
}

size_t HintSearch::table_bytes() const { return BeamSearch::bytes_for(WIDEST, seen_bits_); }

HintStatus HintSearch::finish(HintStatus status) {
    search_.reset();
    result_.status = status;
    return status;
}

void HintSearch::write_found_run(const BeamSearch& search) {
    std::memcpy(result_.record, run_, static_cast<size_t>(run_length_));
    const int more = search.write_best_pairs(result_.record + run_length_, MOVIE_BUFFER_BYTES - run_length_);
    result_.record_length = run_length_ + std::max(more, 0);
    result_.ticks = search.best_pass().ticks;
    result_.final_score = search.best_pass().final_score;
    MovieHeader header = read_movie_header(result_.record, result_.record_length);
    header.score = result_.final_score;
    write_movie_header(result_.record, header);
}

HintStatus HintSearch::step(long states) {
    if (result_.status != HintStatus::SEARCHING) return result_.status;
    if (root_.hero_died != 0) return finish(HintStatus::NO_WAY);
    if (root_.level_passed != 0) {
        std::memcpy(result_.record, run_, static_cast<size_t>(run_length_));
        result_.record_length = run_length_;
        result_.ticks = result_.start_ticks;
        result_.final_score = final_score(root_);
        return finish(HintStatus::FOUND);
    }
    for (long left = states; left > 0;) {
        if (!search_) {
            if (next_setting_ == HINT_SETTING_COUNT) return finish(HintStatus::NOT_FOUND);
            search_ = std::make_unique<BeamSearch>(root_, result_.start_ticks, run_pairs_,
                                                   HINT_SETTINGS[next_setting_++],
                                                   result_.start_ticks + RUN_TICK_LIMIT, RUN_PAIR_LIMIT, seen_bits_);
        }
        const long before = search_->explored();
        const long slice = std::min(left, budget_ - result_.states);
        const BeamStatus status = search_->advance(slice);
        left -= search_->explored() - before;
        result_.states = explored_before_ + search_->explored();
        if (status == BeamStatus::PASSED) {
            write_found_run(*search_);
            return finish(HintStatus::FOUND);
        }
        if (status == BeamStatus::DRY && search_->exhaustive()) return finish(HintStatus::NO_WAY);
        if (result_.states >= budget_) return finish(HintStatus::NOT_FOUND);
        if (status != BeamStatus::RUNNING) {
            explored_before_ = result_.states;
            search_.reset();
        }
    }
    return HintStatus::SEARCHING;
}

HintStatus HintSearch::run(const std::atomic<bool>& cancel) {
    HintStatus status = result_.status;
    while (status == HintStatus::SEARCHING && !cancel.load(std::memory_order_relaxed)) status = step(HINT_SLICE);
    return status;
}

}  // namespace solver
