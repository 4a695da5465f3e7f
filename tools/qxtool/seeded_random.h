// A small seeded generator of our own (splitmix64), so that the figures the
// tools draw from it are the same on every machine and with every standard
// library.
#pragma once
#include <cstdint>

namespace qxtool {

struct SeededRandom {
    uint64_t state;

    uint64_t next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // A whole number in [low, high].
    int in(int low, int high) { return low + static_cast<int>(next() % static_cast<uint64_t>(high - low + 1)); }
};

}  // namespace qxtool
