// The quickest few states a race reached its goal in, each with its run so
// far, kept as the roots of the next stage of a staged search.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/game.h"
#include "engine/movie.h"
#include "solver/beam_search.h"

namespace solver {

struct Seed {
    engine::Game game;
    int ticks;  // frames from the start of the run
    int pairs;
    uint64_t hash;
    uint8_t record[engine::MOVIE_BUFFER_BYTES];  // header and pairs up to the seed
    int length;
};

class RaceSeeds {
public:
    explicit RaceSeeds(int count);

    // Keeps the race's latest REACHED state, after the run `header` (a movie
    // header, MOVIE_FIRST_PAIR bytes), when it is one of the quickest so far
    // and not kept already.
    void offer(const BeamSearch& race, const uint8_t* header);

    // Fewest frames first.
    const std::vector<Seed>& seeds() const { return seeds_; }

private:
    size_t count_;
    std::vector<Seed> seeds_;
};

}  // namespace solver
