// One beam search: from a game at any moment, the moves of every kept state
// are tried, and the best `width` new states (by the guide) are kept for the
// next round, a few at most per place of the hero. It runs in slices of a
// given number of moves, so the same search serves a thread of its own and
// a frame loop that lends it a little time per frame.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/game.h"
#include "engine/movie.h"
#include "engine/tick_report.h"
#include "solver/guide.h"
#include "solver/run_chains.h"
#include "solver/seen_states.h"

namespace solver {

// The most pairs a run's movie record holds.
constexpr int RUN_PAIR_LIMIT = (engine::MOVIE_BUFFER_BYTES - engine::MOVIE_FIRST_PAIR) / 2;
// The time bonus is gone after 6000 frames; a way that needs half as long
// again is not worth following.
constexpr int RUN_TICK_LIMIT = 9000;

// What a search is after: a pass, or (the first stage of a staged search)
// the flashing object taken before any other.
enum class Goal { PASS, FLASH };

struct BeamSetting {
    int width;  // states kept at each round
    GuideSettings guide;
    bool clean;  // drop every state in which an ordinary enemy has been trapped
    // Up to this many cells added to each state's value, by its hash: a
    // search that loses its way with one order of near-equal states may
    // find it with another.
    int jitter;
    // Rounds without a better state after which the search has lost its
    // way and gives up.
    int stall_rounds;
    Goal goal = Goal::PASS;
};

enum class BeamStatus {
    RUNNING,  // the slice's moves are spent
    PASSED,   // a move passed the level (see best_pass); going on looks for a better pass
    REACHED,  // a move reached a goal short of a pass (see reached); going on looks for more
    DRY,      // no state is left to follow
    STALLED,  // no better state for so long that the search has lost its way
};

struct Pass {
    bool found;
    int32_t final_score;
    int ticks;  // frames from the start of the whole run
};

// A state in which the goal was reached, as a root for the next stage.
struct Reached {
    engine::Game game;
    int ticks;  // frames from the start of the whole run
    int pairs;
};

class BeamSearch {
public:
    // `root_ticks` frames and `root_pairs` movie pairs are already behind the
    // root; `tick_limit` and `pair_limit` bound the whole run.
    BeamSearch(const engine::Game& root, int root_ticks, int root_pairs, const BeamSetting& setting,
               int tick_limit, int pair_limit, int seen_bits);

    // Tries about `budget` moves (whole states at a time), or stops early at
    // a pass or the end of the search.
    BeamStatus advance(long budget);

    long explored() const { return explored_; }
    int most_objects_taken() const { return most_taken_; }
    // No state was ever left out: not for the width, a limit or trapping.
    // A dry search that is also exhaustive has tried every way its moves make.
    bool exhaustive() const { return !pruned_; }

    // The best pass found so far (the highest final score, then the fewest
    // frames) and its pairs after the root as movie bytes: the bytes
    // written, or -1 when they do not fit.
    const Pass& best_pass() const { return best_; }
    int write_best_pairs(uint8_t* out, int capacity) const;

    // The state of the latest REACHED and its pairs after the root, as for
    // the best pass; valid until the search advances again.
    const Reached& reached() const { return reached_; }
    int write_reached_pairs(uint8_t* out, int capacity) const;

    // From now on no state may take more frames from the start than this.
    void limit_ticks(int ticks) { tick_limit_ = std::min(tick_limit_, ticks); }

    // What the search holds, in bytes.
    static size_t bytes_for(int width, int seen_bits);

private:
    struct Node {
        engine::Game game;
        int32_t last_pair;  // NO_PAIR before the first
        int pairs;
        int ticks;
    };
    struct Candidate {
        uint64_t hash;
        int32_t value;  // lower is better
        int32_t parent;
        int16_t cell;
        uint8_t move;
    };

    void expand(const Node& parent, int parent_index, int move);
    void next_round();
    void note_pass(const Node& parent, const MoveRun& run, const engine::Game& passed);
    void note_reached(const Node& parent, const MoveRun& run, const engine::Game& game);
    bool flash_goal_met(const engine::Game& game) const;
    int32_t append_past_beam(const Node& parent, const MoveRun& run, int& pairs);

    BeamSetting setting_;
    int tick_limit_;
    int pair_limit_;
    int start_objects_;
    int start_flash_;  // the root's flashing object, NO_CELL when none
    Guide guide_;
    SeenStates seen_;
    RunChains chains_;
    std::vector<Node> beam_;
    std::vector<Node> next_;
    std::vector<Candidate> candidates_;
    std::vector<int32_t> order_;
    std::vector<int32_t> lasts_;
    engine::Game scratch_;
    engine::TickReport report_;

    int next_parent_ = 0;  // where the round's expansion goes on
    int next_move_ = 0;
    int depth_ = 0;
    int last_progress_ = 0;
    int32_t best_value_ = INT32_MAX;  // of the best state kept so far
    int most_taken_ = 0;
    long explored_ = 0;
    bool pruned_ = false;
    bool passed_now_ = false;
    bool reached_now_ = false;
    Pass best_{false, 0, 0};
    int32_t best_last_ = NO_PAIR;
    Reached reached_{};
    int32_t reached_last_ = NO_PAIR;
};

}  // namespace solver
