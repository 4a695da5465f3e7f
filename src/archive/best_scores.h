// Best scores and progress: a level's best score and its holder live in the
// first 20 bytes of its movie record; a level counts as solved when it has one.
#pragma once
#include <cstdint>

namespace archive {

constexpr int BEST_RECORD_BYTES = 20;
constexpr int BEST_HOLDER_BYTES = 16;

struct BestRecord {
    int32_t score;                  // 0 without a movie
    char holder[BEST_HOLDER_BYTES]; // always terminated; empty without a movie
};

// Level n >= 1 from record 2n-1. False (best 0, holder empty) when the level
// has no movie record or the archive cannot be read.
bool read_best_record(int level, BestRecord* best);

enum StoreResult {
    BEST_STORED,      // the run is the level's best now
    BEST_NOT_BETTER,  // the archive holds a higher best (maybe stored by another copy of the game)
    BEST_EQUALLED,    // the archive holds a best exactly as high, which is kept
    BEST_NOT_SAVED,   // the archive could not be read or written; it is as it was (the reason is logged)
};

// Stores a finished run, a movie record whose first four bytes hold its score,
// as level n's best when it beats the best the archive holds at this moment:
// another copy of the game may have stored a better one since the level
// began. The comparison and the write are made under the archive's lock.
StoreResult store_best_run(int level, const uint8_t* movie, int length);

// A level is solved when its movie record holds at least one byte.
bool level_solved(int level);

// The first level without a movie record (past the last level when every
// level is solved).
int first_unsolved_level();

}  // namespace archive
