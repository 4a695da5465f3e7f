// Proof of a run: a best run is believed only once it has been replayed on
// its level and made the score its record claims. The engine is exact, so a
// replay anywhere gives what the run gave when it was played.
#pragma once
#include <cstdint>

#include "engine/play_grid.h"

namespace archive {

struct RunProof {
    bool passed;          // the replay passed the level
    int32_t claimed;      // the score in the run's record
    int32_t final_score;  // what the replay made (its score so far when it did not pass)
    long ticks;           // game ticks replayed
};

// Replays `movie` (a whole movie record of `length` bytes) on the level. A
// record too short to hold a move proves nothing.
RunProof prove_run(const uint8_t level[engine::LEVEL_RECORD_BYTES], const uint8_t* movie, int length);

// The run passes its level with the score it claims.
bool run_proven(const RunProof& proof);

}  // namespace archive
