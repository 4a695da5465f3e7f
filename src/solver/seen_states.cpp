/*
 * Probes linearly from the hash's low bits, wrapping round a power-of-two table; nothing is
 * removed, so meeting a free slot proves a hash absent.
 */
#include "solver/seen_states.h"

namespace solver {

SeenStates::SeenStates(int bits) : slots_(size_t{1} << bits, 0), mask_((size_t{1} << bits) - 1) {}

bool SeenStates::insert(uint64_t hash) {
    if (hash == 0) hash = 1;  // 0 marks a free slot
    // With 8 slots the seventh hash still goes in; after that even a stored hash returns true.
    if (used_ * 4 > slots_.size() * 3) return true;
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
        if (slots_[i] == hash) return false;
        if (slots_[i] == 0) {
            slots_[i] = hash;
            ++used_;
            return true;
        }
    }
}

bool SeenStates::contains(uint64_t hash) const {
    if (hash == 0) hash = 1;
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
        if (slots_[i] == hash) return true;
        if (slots_[i] == 0) return false;
    }
}

}  // namespace solver
