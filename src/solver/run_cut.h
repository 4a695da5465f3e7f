// A moment of a found run, for a search that tries to better the rest of
// it: the game at the first place the hero stands at or after some frame,
// and the run's record up to there.
#pragma once
#include <cstdint>

#include "engine/game.h"
#include "engine/movie.h"

namespace solver {

struct RunCut {
    engine::Game game;
    uint8_t record[engine::MOVIE_BUFFER_BYTES];  // header and the pairs up to the cut
    int length;
    int frames;  // played before the cut
    int pairs;
    uint8_t end_penalties;  // the whole run's penalty flags at its end
};

// Replays the run `record` of `length` bytes on the level (a level record)
// from its start;
// false when it ends, passes or dies before such a place.
bool cut_run(const uint8_t* level_record, const uint8_t* record, int length,
             int frames, RunCut& cut);

}  // namespace solver
