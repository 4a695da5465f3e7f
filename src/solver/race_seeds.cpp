/*
 * Keeps a short list of distinct goal states sorted by ticks, slowest at the back, where a full
 * list gives up its place to a quicker arrival.
 */
#include "solver/race_seeds.h"

#include <algorithm>
#include <cstring>

namespace solver {

using namespace engine;

RaceSeeds::RaceSeeds(int count) : count_(static_cast<size_t>(std::max(count, 1))) { seeds_.reserve(count_); }

void RaceSeeds::offer(const BeamSearch& race, const uint8_t* header) {
    const Reached& reached = race.reached();
    // Ties lose too: if a full list ends at 90 ticks, another 90 is dropped before any hashing.
    if (seeds_.size() == count_ && seeds_.back().ticks <= reached.ticks) return;
    const uint64_t hash = game_hash(reached.game);
    for (const Seed& s : seeds_) {
        if (s.hash == hash) return;
    }
    Seed seed;
    seed.game = reached.game;
    seed.ticks = reached.ticks;
    seed.pairs = reached.pairs;
    seed.hash = hash;
    std::memset(seed.record, 0, sizeof seed.record);
    std::memcpy(seed.record, header, MOVIE_FIRST_PAIR);
    const int written = race.write_reached_pairs(seed.record + MOVIE_FIRST_PAIR, MOVIE_BUFFER_BYTES - MOVIE_FIRST_PAIR);
    // Evicting only after this check keeps the list intact when the pairs cannot be written.
    if (written < 0) return;
    seed.length = MOVIE_FIRST_PAIR + written;
    if (seeds_.size() == count_) seeds_.pop_back();
    // Equal ticks stay in order of arrival.
    const auto later = std::find_if(seeds_.begin(), seeds_.end(), [&](const Seed& s) { return s.ticks > seed.ticks; });
    seeds_.insert(later, seed);
}

}  // namespace solver
