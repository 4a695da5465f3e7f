#include "archive/best_scores.h"

#include <cstring>

#include "archive/level_archive.h"
#include "engine/movie.h"
#include "files/error_log.h"

namespace archive {

namespace {

int movie_record_number(int level) { return 2 * level - 1; }

// The archive's answer: > 0 with `best` filled, 0 for no best, < 0 when the
// archive cannot be read.
int read_best(int level, BestRecord* best) {
    *best = BestRecord{};
    uint8_t bytes[BEST_RECORD_BYTES] = {};
    const int got = archive_read_record(movie_record_number(level), bytes, BEST_RECORD_BYTES);
    if (got <= 0) return got;
    const engine::MovieHeader header = engine::read_movie_header(bytes, got);
    best->score = header.score;
    engine::copy_holder_name(best->holder, header);
    return got;
}

}  // namespace

bool read_best_record(int level, BestRecord* best) {
    *best = BestRecord{};
    return level >= 1 && read_best(level, best) > 0;
}

StoreResult store_best_run(int level, const uint8_t* movie, int length) {
    if (level < 1 || length < BEST_RECORD_BYTES) return BEST_NOT_SAVED;
    ArchiveLock lock;
    if (lock_archive(&lock) != WRITE_DONE) return BEST_NOT_SAVED;
    BestRecord stored;
    const int got = read_best(level, &stored);
    const int32_t score = engine::read_movie_header(movie, length).score;
    StoreResult result = BEST_NOT_BETTER;
    if (got < 0) {
        // An archive that cannot be read now must not be replaced on a guess.
        files::error_log("could not save the best run of level %d: %s: %s\n", level, archive_path(),
                         describe_read_result(got));
        result = BEST_NOT_SAVED;
    } else if (got == 0 || score > stored.score) {
        const RecordWrite write = {movie_record_number(level), movie, length};
        result = archive_write_records(lock, &write, 1) == WRITE_DONE ? BEST_STORED : BEST_NOT_SAVED;
    } else if (score == stored.score) {
        result = BEST_EQUALLED;
    }
    unlock_archive(&lock);
    return result;
}

bool level_solved(int level) {
    uint8_t bytes[BEST_RECORD_BYTES];
    return level >= 1 && archive_read_record(movie_record_number(level), bytes, BEST_RECORD_BYTES) > 0;
}

int first_unsolved_level() {
    int level = 1;
    // The archive holds at most MAX_RECORDS records, so the walk ends.
    while (level <= MAX_RECORDS / 2 && level_solved(level)) level += 1;
    return level;
}

}  // namespace archive
