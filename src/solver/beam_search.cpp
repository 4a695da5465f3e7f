#include "solver/beam_search.h"

#include <algorithm>
#include <cstdint>

#include "engine/movie.h"
#include "engine/tiles.h"

namespace solver {

namespace {

using namespace engine;

constexpr int MIN_PER_PLACE = 4;  // states kept with the hero in one cell, at the least
constexpr int PLACE_SHARE = 16;   // and at most this share of the beam
// The most pairs one round appends per kept state (a dig of two parts, each
// at most MOVE_TICK_LIMIT frames, fits in one pair each).
constexpr int PAIRS_PER_MOVE = 2;
// Room for this many rounds of a full beam's pairs before the first sweep.
constexpr int CHAIN_ROUNDS = 64;

}  // namespace

size_t BeamSearch::bytes_for(int width, int seen_bits) {
    const size_t w = static_cast<size_t>(width);
    return 2 * w * sizeof(Node) + w * MOVE_COUNT * (sizeof(Candidate) + sizeof(int32_t)) +
           (size_t{1} << seen_bits) * sizeof(uint64_t) + 2 * w * CHAIN_ROUNDS * PAIRS_PER_MOVE * 8;
}

BeamSearch::BeamSearch(const Game& root, int root_ticks, int root_pairs, const BeamSetting& setting, int tick_limit,
                       int pair_limit, int seen_bits)
    : setting_(setting),
      tick_limit_(tick_limit),
      pair_limit_(pair_limit),
      start_objects_(root.objects_left),
      start_flash_(root.flash_cell),
      guide_(root, setting.guide),
      seen_(seen_bits),
      chains_(static_cast<size_t>(setting.width) * CHAIN_ROUNDS * PAIRS_PER_MOVE) {
    beam_.reserve(static_cast<size_t>(setting.width));
    next_.reserve(static_cast<size_t>(setting.width));
    candidates_.reserve(static_cast<size_t>(setting.width) * MOVE_COUNT);
    order_.reserve(static_cast<size_t>(setting.width) * MOVE_COUNT);
    lasts_.reserve(static_cast<size_t>(setting.width) + 1);
    beam_.push_back(Node{root, NO_PAIR, root_pairs, root_ticks});
    seen_.insert(game_hash(root));
}

BeamStatus BeamSearch::advance(long budget) {
    const long stop = explored_ + budget;
    passed_now_ = false;
    reached_now_ = false;
    while (explored_ < stop) {
        if (beam_.empty()) return BeamStatus::DRY;
        if (depth_ - last_progress_ > setting_.stall_rounds) {
            pruned_ = true;
            return BeamStatus::STALLED;
        }
        if (next_parent_ == static_cast<int>(beam_.size())) {
            next_round();
            continue;
        }
        expand(beam_[next_parent_], next_parent_, next_move_);
        if (++next_move_ == MOVE_COUNT) {
            next_move_ = 0;
            ++next_parent_;
        }
        if (passed_now_) return BeamStatus::PASSED;
        if (reached_now_) return BeamStatus::REACHED;
    }
    return BeamStatus::RUNNING;
}

void BeamSearch::expand(const Node& parent, int parent_index, int move) {
    scratch_ = parent.game;
    MoveRun run;
    const MoveResult result = play_move(scratch_, report_, static_cast<Move>(move), run);
    ++explored_;
    if (result == MoveResult::REFUSED || result == MoveResult::DIED) return;
    const bool trapped = setting_.clean && (scratch_.penalty_flags & TRAPPED_ENEMY);
    if (result == MoveResult::TOO_LONG || trapped || parent.pairs + run.parts > pair_limit_ ||
        parent.ticks + run.ticks > tick_limit_) {
        pruned_ = true;
        return;
    }
    if (scratch_.level_passed != 0) {
        note_pass(parent, run, scratch_);
        return;
    }
    if (setting_.goal == Goal::FLASH && scratch_.flash_cell != start_flash_) {
        if (flash_goal_met(scratch_)) {
            note_reached(parent, run, scratch_);
        } else {
            pruned_ = true;  // another object was taken first
        }
        return;
    }
    const uint64_t hash = game_hash(scratch_);
    if (seen_.contains(hash)) return;
    most_taken_ = std::max(most_taken_, start_objects_ - std::max(scratch_.objects_left, 0));
    const int jitter = setting_.jitter > 0 ? static_cast<int>((hash >> 40) % static_cast<uint64_t>(setting_.jitter)) : 0;
    const int value = guide_.value(scratch_, parent.ticks + run.ticks) + jitter;
    candidates_.push_back(Candidate{hash, value, parent_index, static_cast<int16_t>(hero_cell(scratch_)),
                                    static_cast<uint8_t>(move)});
}

void BeamSearch::note_pass(const Node& parent, const MoveRun& run, const Game& passed) {
    const int32_t score = final_score(passed);
    const int ticks = parent.ticks + run.ticks;
    passed_now_ = true;
    if (best_.found && (score < best_.final_score || (score == best_.final_score && ticks >= best_.ticks))) return;
    best_ = Pass{true, score, ticks};
    int pairs = parent.pairs;
    best_last_ = append_past_beam(parent, run, pairs);
}

// The flashing object the search began with was taken by the hero, before
// any other: the object is gone from its cell. (Enemies leave it where it is.)
bool BeamSearch::flash_goal_met(const Game& game) const {
    return start_flash_ != NO_CELL && game.play_grid[start_flash_] != OBJECT;
}

void BeamSearch::note_reached(const Node& parent, const MoveRun& run, const Game& game) {
    reached_now_ = true;
    reached_.game = game;
    reached_.ticks = parent.ticks + run.ticks;
    reached_.pairs = parent.pairs;
    reached_last_ = append_past_beam(parent, run, reached_.pairs);
}

// Appends a move that ends outside the beam (a pass or a goal) after its
// parent's chain, keeping the chains of the beam and of the best pass.
int32_t BeamSearch::append_past_beam(const Node& parent, const MoveRun& run, int& pairs) {
    lasts_.clear();
    for (const Node& n : beam_) lasts_.push_back(n.last_pair);
    lasts_.push_back(best_last_);
    if (chains_.make_room(static_cast<size_t>(PAIRS_PER_MOVE) * 2, lasts_)) {
        for (size_t i = 0; i < beam_.size(); ++i) beam_[i].last_pair = lasts_[i];
        best_last_ = lasts_.back();
    }
    return chains_.append(parent.last_pair, run, pairs);  // the parent is in the beam: moved with it
}

// The round's candidates, best first, become the next beam: each is played
// again from its parent (cheaper in memory than keeping every child whole;
// these replays are not counted as states explored).
void BeamSearch::next_round() {
    order_.resize(candidates_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int32_t>(i);
    std::sort(order_.begin(), order_.end(), [&](int32_t a, int32_t b) {
        const Candidate& x = candidates_[a];
        const Candidate& y = candidates_[b];
        return x.value != y.value ? x.value < y.value : a < b;
    });

    // The chains of this beam and of the best pass stay; the next beam adds
    // at most PAIRS_PER_MOVE pairs per state.
    lasts_.clear();
    for (const Node& n : beam_) lasts_.push_back(n.last_pair);
    lasts_.push_back(best_last_);
    if (chains_.make_room(static_cast<size_t>(setting_.width) * PAIRS_PER_MOVE, lasts_)) {
        for (size_t i = 0; i < beam_.size(); ++i) beam_[i].last_pair = lasts_[i];
        best_last_ = lasts_.back();
    }

    // A few states per place of the hero, so that the beam does not fill
    // with one corner of the level seen with the enemies a step apart.
    const int per_place = std::max(MIN_PER_PLACE, setting_.width / PLACE_SHARE);
    int at_place[GRID_CELLS] = {};
    next_.clear();
    const int32_t round_best = order_.empty() ? INT32_MAX : candidates_[order_.front()].value;
    for (const int32_t i : order_) {
        const Candidate& c = candidates_[i];
        if (static_cast<int>(next_.size()) >= setting_.width || at_place[c.cell] >= per_place) {
            pruned_ = true;
            continue;
        }
        if (!seen_.insert(c.hash)) continue;  // the same state twice in this round
        ++at_place[c.cell];
        const Node& parent = beam_[c.parent];
        Node& child = next_.emplace_back();
        child.game = parent.game;
        MoveRun run;
        play_move(child.game, report_, static_cast<Move>(c.move), run);
        child.pairs = parent.pairs;
        child.last_pair = chains_.append(parent.last_pair, run, child.pairs);
        child.ticks = parent.ticks + run.ticks;
    }
    std::swap(beam_, next_);
    candidates_.clear();
    next_parent_ = 0;
    next_move_ = 0;
    ++depth_;
    // Progress is a round whose best state is better than any before it:
    // an object taken, or the way to the next one (or out) shorter.
    if (!beam_.empty() && round_best < best_value_) {
        best_value_ = round_best;
        last_progress_ = depth_;
    }
}

int BeamSearch::write_best_pairs(uint8_t* out, int capacity) const {
    if (!best_.found) return -1;
    return chains_.write_pairs(best_last_, out, capacity);
}

int BeamSearch::write_reached_pairs(uint8_t* out, int capacity) const {
    if (!reached_now_) return -1;
    return chains_.write_pairs(reached_last_, out, capacity);
}

}  // namespace solver
