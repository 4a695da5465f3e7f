// A hint: the search for a way on from any moment of a game, given the game
// as it stands and its run so far. It runs in slices of a number of states,
// so a frame loop can lend it a little time per frame, or whole on a thread
// of its own; both give the same result, since the search counts states, not
// time. Its tables are sized to its budget and fit in a few tens of
// megabytes.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/game.h"
#include "engine/movie.h"
#include "solver/beam_search.h"

namespace solver {

constexpr long HINT_STATES = 4000000;  // the usual budget: a few seconds, at most some twenty
constexpr long HINT_SLICE = 2000;      // states per slice: well within a frame

enum class HintStatus {
    SEARCHING,  // not finished: call again
    FOUND,      // the whole run, start to pass, is in the result
    NOT_FOUND,  // no way on found within the budget
    NO_WAY,     // every way on the search's moves make was tried: there is none
};

struct HintResult {
    HintStatus status;
    uint8_t record[engine::MOVIE_BUFFER_BYTES];  // FOUND: the whole run as a movie record
    int record_length;
    int start_ticks;      // frames of the run before the moment asked about
    int ticks;            // FOUND: frames of the whole run
    int32_t final_score;  // FOUND: as the level summary counts it
    long states;          // states explored
};

class HintSearch {
public:
    // `game` is the game at the moment asked about; `run` (of `run_length`
    // bytes) the movie record of the run that led there, header and pairs,
    // a last pair of count 0 standing for none.
    HintSearch(const engine::Game& game, const uint8_t* run, int run_length, long state_budget = HINT_STATES);

    // Explores about `states` more states.
    HintStatus step(long states);

    // The whole search, a slice at a time, until it ends or `cancel` is set
    // (then SEARCHING).
    HintStatus run(const std::atomic<bool>& cancel);

    const HintResult& result() const { return result_; }

    // The most memory the search's tables take, in bytes.
    size_t table_bytes() const;

private:
    HintStatus finish(HintStatus status);
    void write_found_run(const BeamSearch& search);

    engine::Game root_;
    uint8_t run_[engine::MOVIE_BUFFER_BYTES];
    int run_length_;  // header and complete pairs
    int run_pairs_;
    long budget_;
    int seen_bits_;
    int next_setting_ = 0;
    long explored_before_ = 0;  // by the searches already finished
    std::unique_ptr<BeamSearch> search_;
    HintResult result_;
};

}  // namespace solver
