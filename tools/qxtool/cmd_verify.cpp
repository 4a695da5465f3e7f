// qxtool verify: every stored movie must reproduce its stored best; with
// --every-level, every level must also have one.
#include <cstdio>
#include <cstring>

#include "archive/level_archive.h"
#include "archive/run_proof.h"
#include "engine/level.h"
#include "engine/movie.h"
#include "engine/play_grid.h"
#include "qxtool/cmd_levels.h"
#include "qxtool/commands.h"
#include "qxtool/replay.h"

namespace qxtool {

namespace {

// Replays level n's movie; false when the result differs from the stored best.
bool verify_level(int level, const uint8_t* record, const uint8_t* movie, int length) {
    // prove_run replays the movie against the level and run_proven gives the verdict; a false one
    // marks the line MISMATCH and is counted as a failure by run_verify.
    const archive::RunProof proof = archive::prove_run(record, movie, length);
    const bool good = archive::run_proven(proof);
    std::printf("level %d: best %d, replay %s after %ld ticks, final score %d%s\n", level, proof.claimed,
                proof.passed ? "passed" : "not passed", proof.ticks, proof.final_score, good ? "" : "  MISMATCH");
    return good;
}

}  // namespace

int run_verify(int argc, char** argv) {
    const char* archive_path = nullptr;
    bool every_level = false;
    for (int i = 0; i < argc; ++i) {
        // A repeated --archive, or one without a value, fails this test and ends in the usage
        // message.
        if (std::strcmp(argv[i], "--archive") == 0 && i + 1 < argc && archive_path == nullptr) {
            archive_path = argv[++i];
        } else if (std::strcmp(argv[i], "--every-level") == 0) {
            every_level = true;
        } else {
            std::fprintf(stderr, "usage: qxtool verify [--archive A] [--every-level]\n");
            return 2;
        }
    }
    int missing = 0;
    int failures = 0;
    int checked = 0;
    // Level 0 comes from data built into the program, so it is checked before an archive is looked
    // for and counts in the totals.
    ++checked;
    if (!verify_level(0, engine::builtin_level_record.data(), engine::builtin_movie_record,
                      engine::BUILTIN_MOVIE_BYTES)) {
        ++failures;
    }
    if (!select_archive(archive_path)) {
        report_no_archive("verify");
        return 1;
    }
    // Damage is a negative result; checking the archive first stops the command before it replays
    // the movies stored there.
    if (const int damage = archive::check_archive(archive::archive_path()); damage < 0) {
        std::fprintf(stderr, "qxtool verify: %s: %s\n", archive::archive_path(), archive::describe_read_result(damage));
        return 1;
    }
    for (int level = 1; level <= archive::MAX_RECORDS / 2; ++level) {
        uint8_t record[engine::LEVEL_RECORD_BYTES];
        // Records go in pairs, level then movie: level 3 is records 4 and 5. An empty level record
        // marks the end.
        const int got = archive::archive_read_record(2 * (level - 1), record, sizeof record);
        if (got < 0) {
            std::fprintf(stderr, "qxtool verify: %s: %s\n", archive::archive_path(), archive::describe_read_result(got));
            return 1;
        }
        if (got == 0) break;
        static uint8_t movie[engine::MOVIE_BUFFER_BYTES];
        const int length = archive::archive_read_record(2 * level - 1, movie, sizeof movie);
        if (length <= 0) {
            std::printf("level %d: no movie%s\n", level, every_level ? "  MISSING" : "");
            ++missing;
            continue;
        }
        // Counted before the size test, so a movie whose level has the wrong size is both checked
        // and failed.
        ++checked;
        if (got != engine::LEVEL_RECORD_BYTES) {
            std::printf("level %d: cannot decode  MISMATCH\n", level);
            ++failures;
            continue;
        }
        if (!verify_level(level, record, movie, length)) ++failures;
    }
    std::printf("%d movies checked, %d failed, %d levels without a movie\n", checked, failures, missing);
    // Missing movies count against the result only with --every-level: no failures and 2 missing
    // give 0 without it and 1 with it.
    return failures == 0 && (missing == 0 || !every_level) ? 0 : 1;
}

}  // namespace qxtool
