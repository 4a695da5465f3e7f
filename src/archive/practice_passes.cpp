/*
 * Keeps a pack's practice passes as text lines of level content hashes and answers whether a level
 * has been passed. Reading parses the file into the caller's PracticePasses; recording rereads the
 * file under its lock, appends the level's hash if it is absent and replaces the whole file. A
 * PracticePasses is a snapshot, so a pass recorded later shows only after another
 * read_practice_passes.
 */
#include "archive/practice_passes.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/movie.h"
#include "files/error_log.h"
#include "files/file_lock.h"
#include "files/regular_file.h"
#include "files/safe_file.h"

namespace archive {

namespace {

constexpr int HASH_DIGITS = 16;
constexpr int LINE_BYTES = HASH_DIGITS + 1;  // the digits and a newline
constexpr int FILE_CAPACITY = MAX_PRACTICE_PASSES * LINE_BYTES;
constexpr unsigned FILE_MODE = 0644;

bool passes_path(const LevelPack& pack, char path[files::PATH_CAPACITY]) {
    const int n = std::snprintf(path, files::PATH_CAPACITY, "%s%s", pack_bests_path(pack), PRACTICE_PASSES_SUFFIX);
    // snprintf returns the length it wanted, so n at or above the capacity means a cut path, which
    // would name a different file.
    return n > 0 && n < files::PATH_CAPACITY;
}

// A line of exactly HASH_DIGITS hexadecimal digits.
bool parse_hash(const char* line, int length, uint64_t* hash) {
    if (length != HASH_DIGITS) return false;
    uint64_t value = 0;
    for (int i = 0; i < length; ++i) {
        const char c = line[i];
        int digit;
        // Lowercase only, matching the PRIx64 output of record_practice_pass; a line with
        // uppercase digits is skipped.
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return false;
        }
        // Sixteen digits of four bits fill the 64 exactly. A line ending in "1f" ends with 1, then
        // 1 << 4 | 15 = 31.
        value = value << 4 | static_cast<uint64_t>(digit);
    }
    *hash = value;
    return true;
}

void read_passes_file(const char* path, PracticePasses* passes) {
    passes->count = 0;
    char text[FILE_CAPACITY];
    const int got = files::read_whole_regular_file(path, text, sizeof text);
    if (got < 0) {
        // A missing file is the normal state before the first pass, so it is not logged.
        if (got != files::OPEN_MISSING) {
            files::error_log("the practice passes in %s cannot be read: %s\n", path,
                             got == files::OPEN_TOO_LARGE ? "it is too large" : files::describe_open_failure(got));
        }
        return;
    }
    int start = 0;
    // The step at i == got ends a last line that has no newline; after a final newline it sees an
    // empty line, which parse_hash refuses.
    for (int i = 0; i <= got; ++i) {
        if (i < got && text[i] != '\n') continue;
        uint64_t hash;
        if (passes->count < MAX_PRACTICE_PASSES && parse_hash(text + start, i - start, &hash)) {
            passes->hashes[passes->count++] = hash;
        }
        start = i + 1;
    }
}

bool holds(const PracticePasses& passes, uint64_t hash) {
    for (int i = 0; i < passes.count; ++i) {
        if (passes.hashes[i] == hash) return true;
    }
    return false;
}

}  // namespace

void read_practice_passes(const LevelPack& pack, PracticePasses* passes) {
    char path[files::PATH_CAPACITY];
    passes->count = 0;
    if (passes_path(pack, path)) read_passes_file(path, passes);
}

bool practice_passed(const PracticePasses& passes, const uint8_t record[engine::LEVEL_RECORD_BYTES]) {
    return holds(passes, level_content_hash(record));
}

bool record_practice_pass(const LevelPack& pack, int level) {
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    char path[files::PATH_CAPACITY];
    if (level < 1 || read_pack_level(pack, level, record, sizeof record) != engine::LEVEL_RECORD_BYTES) {
        files::error_log("the practice pass of level %d was not kept: the level cannot be read\n", level);
        return false;
    }
    if (!passes_path(pack, path)) {
        files::error_log("the practice pass of level %d was not kept: the path is too long\n", level);
        return false;
    }
    // Locked before the read, so that no other holder of the lock can save between this read and
    // the write and have its pass overwritten.
    files::FileLock lock;
    if (!files::lock_file(path, &lock)) return false;
    PracticePasses passes;
    read_passes_file(path, &passes);
    const uint64_t hash = level_content_hash(record);
    bool kept = true;
    // A hash already listed needs no write and still counts as kept.
    if (!holds(passes, hash)) {
        char text[FILE_CAPACITY + 1];  // and the terminator of the last line written
        int length = 0;
        // New hashes go last, so index 0 is the oldest. A full list writes MAX_PRACTICE_PASSES - 1
        // old lines plus the new one, exactly FILE_CAPACITY bytes.
        const int first = passes.count == MAX_PRACTICE_PASSES ? 1 : 0;  // the oldest line makes room
        for (int i = first; i < passes.count; ++i) {
            length += std::snprintf(text + length, LINE_BYTES + 1, "%016" PRIx64 "\n", passes.hashes[i]);
        }
        length += std::snprintf(text + length, LINE_BYTES + 1, "%016" PRIx64 "\n", hash);
        kept = files::write_file_atomically(path, text, static_cast<size_t>(length), FILE_MODE);
    }
    files::unlock_file(&lock);
    return kept;
}

bool pack_level_passed(const LevelPack& pack, const PracticePasses& passes, int level) {
    static uint8_t run[engine::MOVIE_BUFFER_BYTES];
    // Only the length matters here; the run's bytes are not examined.
    if (read_pack_best_run(pack, level, run, sizeof run) > 0) return true;
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    return read_pack_level(pack, level, record, sizeof record) == engine::LEVEL_RECORD_BYTES &&
           practice_passed(passes, record);
}

}  // namespace archive
