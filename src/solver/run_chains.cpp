/*
 * Stores every chain in one pool where a pair names its parent by index, so several chains can
 * branch from one pair without copying it. Indices returned by append hold until make_room returns
 * true; after that only the rewritten lasts are valid. write_pairs follows the parents back to
 * NO_PAIR.
 */
#include "solver/run_chains.h"

#include <algorithm>

#include "engine/movie.h"

namespace solver {

RunChains::RunChains(size_t capacity) { pool_.reserve(capacity); }

int32_t RunChains::append(int32_t last, const MoveRun& run, int& pairs) {
    for (int part = 0; part < run.parts; ++part) {
        // A count of 600 becomes pairs of 255, 255 and 90; a zero count adds none.
        for (int left = run.count[part]; left > 0;) {
            const int n = std::min(left, engine::MOVIE_MAX_COUNT);
            pool_.push_back(Pair{last, run.action[part], static_cast<uint8_t>(n)});
            last = static_cast<int32_t>(pool_.size() - 1);
            ++pairs;
            left -= n;
        }
    }
    return last;
}

bool RunChains::make_room(size_t more, std::vector<int32_t>& lasts) {
    if (pool_.size() + more <= pool_.capacity()) return false;
    // A pair always comes after the one it names, so one pass from the ends
    // marks the live pairs and one pass in order moves them down.
    moved_.assign(pool_.size(), NO_PAIR);
    constexpr int32_t LIVE = -2;
    for (const int32_t last : lasts) {
        // Stops at a marked pair, since its ancestors are marked already.
        for (int32_t p = last; p != NO_PAIR && moved_[p] != LIVE; p = pool_[p].parent) moved_[p] = LIVE;
    }
    size_t kept = 0;
    for (size_t p = 0; p < pool_.size(); ++p) {
        if (moved_[p] != LIVE) continue;
        Pair pair = pool_[p];
        if (pair.parent != NO_PAIR) pair.parent = moved_[pair.parent];
        pool_[kept] = pair;
        moved_[p] = static_cast<int32_t>(kept++);
    }
    pool_.resize(kept);
    for (int32_t& last : lasts) {
        if (last != NO_PAIR) last = moved_[last];
    }
    // Growing once past half full keeps sweeps apart: at capacity 1000, 450 kept and 100 more
    // reserve 1100.
    if (pool_.size() + more > pool_.capacity() / 2) pool_.reserve(2 * (pool_.size() + more));
    return true;
}

int RunChains::write_pairs(int32_t last, uint8_t* out, int capacity) const {
    int length = 0;
    for (int32_t p = last; p != NO_PAIR; p = pool_[p].parent) length += 2;
    if (length > capacity) return -1;
    // Parents lead backwards, so the buffer fills from its end, action before count.
    int at = length;
    for (int32_t p = last; p != NO_PAIR; p = pool_[p].parent) {
        out[--at] = pool_[p].action;
        out[--at] = pool_[p].count;
    }
    return length;
}

}  // namespace solver
