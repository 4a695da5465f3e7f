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

// A level is solved when its movie record holds at least one byte.
bool level_solved(int level);

// The first level without a movie record (past the last level when every
// level is solved).
int first_unsolved_level();

}  // namespace archive
