// The runs a search keeps, as chains of (count, action) pairs that share
// their beginnings: each pair names the one before it. Chains no kept state
// ends in any more are swept out when the store fills, so it stays within
// a few times what the live runs need.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/moves.h"

namespace solver {

constexpr int32_t NO_PAIR = -1;

class RunChains {
public:
    explicit RunChains(size_t capacity);

    // Appends a move's frames after `last` as pairs of at most 255 frames;
    // the new last pair. `pairs` counts the pairs of the chain.
    int32_t append(int32_t last, const MoveRun& run, int& pairs);

    // Room for `more` pairs; when there is none, keeps only the chains that
    // end in `lasts` (rewriting them to their new places) and grows if that
    // is not enough. True when the chains moved.
    bool make_room(size_t more, std::vector<int32_t>& lasts);

    // The chain ending in `last` as movie pairs (count, action) into `out`;
    // the bytes written, or -1 when they do not fit in `capacity`.
    int write_pairs(int32_t last, uint8_t* out, int capacity) const;

    size_t bytes() const { return pool_.capacity() * sizeof(Pair); }

private:
    struct Pair {
        int32_t parent;  // NO_PAIR at the start
        uint8_t action;
        uint8_t count;
    };
    std::vector<Pair> pool_;
    std::vector<int32_t> moved_;  // sweep scratch: old place to new
};

}  // namespace solver
