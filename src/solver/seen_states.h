// The states a search has already kept, by their hash: open addressing in a
// table that is never emptied during one search. When it is three quarters
// full it refuses nothing more, so a search that outgrows it only repeats
// some work.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver {

class SeenStates {
public:
    explicit SeenStates(int bits);
    // True when the hash was not there before (and now is).
    bool insert(uint64_t hash);
    bool contains(uint64_t hash) const;
    size_t bytes() const { return slots_.size() * sizeof(uint64_t); }

private:
    std::vector<uint64_t> slots_;
    size_t mask_;
    size_t used_ = 0;
};

}  // namespace solver
