#include "archive/best_scores.h"

#include <cstring>

#include "archive/level_archive.h"
#include "engine/game_state.h"
#include "engine/level.h"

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

void find_first_unsolved_level() {
    engine::current_level = 1;
    // The archive holds at most MAX_RECORDS records, so the walk ends.
    while (engine::current_level <= MAX_RECORDS / 2 && level_solved(engine::current_level)) engine::current_level += 1;
    if (engine::decode_level(engine::current_level)) return;
    engine::current_level = 1;
    if (engine::decode_level(1)) return;
    // No playable level 1: the built-in level rather than a stale grid.
    engine::current_level = 0;
    engine::decode_level(0);
}

}  // namespace archive
