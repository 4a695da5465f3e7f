/*
 * Finds a level's board or its run by level number, from data built into the program for level 0
 * and from the archive for the rest. Level 3, for example, reads records 4 and 5.
 */
#include "archive/level_records.h"

#include <algorithm>
#include <cstring>

#include "archive/level_archive.h"
#include "engine/level.h"
#include "engine/movie.h"

namespace archive {

namespace {

int copy_built_in(const uint8_t* record, int length, uint8_t* buffer, int capacity) {
    // A buffer smaller than the record gets only its beginning, and the returned count tells the
    // caller so.
    const int n = std::min(length, capacity);
    std::memcpy(buffer, record, n);
    return n;
}

}  // namespace

int read_level_record(int level, uint8_t* buffer, int capacity) {
    if (level == 0) {
        return copy_built_in(engine::builtin_level_record.data(), engine::LEVEL_RECORD_BYTES, buffer, capacity);
    }
    return archive_read_record(2 * (level - 1), buffer, capacity);
}

int read_level_movie(int level, uint8_t* buffer, int capacity) {
    if (level == 0) return copy_built_in(engine::builtin_movie_record, engine::BUILTIN_MOVIE_BYTES, buffer, capacity);
    return archive_read_record(2 * level - 1, buffer, capacity);
}

}  // namespace archive
