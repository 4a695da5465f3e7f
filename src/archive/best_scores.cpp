#include "archive/best_scores.h"

#include <cstring>

#include "archive/level_archive.h"

namespace archive {

bool read_best_record(int level, BestRecord* best) {
    *best = BestRecord{};
    if (level < 1) return false;
    uint8_t bytes[BEST_RECORD_BYTES] = {};
    const int got = archive_read_record(2 * level - 1, bytes, BEST_RECORD_BYTES);
    if (got <= 0) return false;
    best->score = static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                                       uint32_t{bytes[3]} << 24);
    // A holder of 16 characters has no terminator in the record.
    std::memcpy(best->holder, bytes + 4, BEST_HOLDER_BYTES - 1);
    best->holder[BEST_HOLDER_BYTES - 1] = '\0';
    return true;
}

bool level_solved(int level) {
    uint8_t bytes[BEST_RECORD_BYTES];
    return level >= 1 && archive_read_record(2 * level - 1, bytes, BEST_RECORD_BYTES) > 0;
}

int first_unsolved_level() {
    int level = 1;
    // The archive holds at most MAX_RECORDS records, so the walk ends.
    while (level <= MAX_RECORDS / 2 && level_solved(level)) level += 1;
    return level;
}

}  // namespace archive
