// qxtool verify: every stored movie must reproduce its stored best; with
// --every-level, every level must also have one.
#include <cstdio>
#include <cstring>

#include "archive/level_archive.h"
#include "engine/game_tick.h"
#include "engine/movie.h"
#include "engine/play_grid.h"
#include "qxtool/cmd_levels.h"
#include "qxtool/commands.h"
#include "qxtool/replay.h"

namespace qxtool {

namespace {

Replay replay;

// Replays level n's movie; false when the result differs from the stored best.
bool verify_level(int level) {
    const int32_t stored = replay.game.best_score;
    ReplayOutcome out;
    const bool good = replay_keeps_its_score(replay, &out);
    std::printf("level %d: best %d, replay %s after %ld ticks, final score %d%s\n", level, stored,
                out.passed ? "passed" : "not passed", out.ticks, out.final_score, good ? "" : "  MISMATCH");
    return good;
}

bool has_movie(int level) {
    uint8_t probe[engine::MOVIE_BUFFER_BYTES];
    return archive::archive_read_record(2 * level - 1, probe, sizeof probe) > 0;
}

}  // namespace

int run_verify(int argc, char** argv) {
    const char* archive_path = nullptr;
    bool every_level = false;
    for (int i = 0; i < argc; ++i) {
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
    if (start_replay(replay, 0)) {
        ++checked;
        if (!verify_level(0)) ++failures;
    }
    if (!select_archive(archive_path)) {
        report_no_archive("verify");
        return 1;
    }
    if (const int damage = archive::check_archive(archive::archive_path()); damage < 0) {
        std::fprintf(stderr, "qxtool verify: %s: %s\n", archive::archive_path(), archive::describe_read_result(damage));
        return 1;
    }
    for (int level = 1; level <= archive::MAX_RECORDS / 2; ++level) {
        uint8_t record[engine::LEVEL_RECORD_BYTES];
        const int got = archive::archive_read_record(2 * (level - 1), record, sizeof record);
        if (got < 0) {
            std::fprintf(stderr, "qxtool verify: %s: %s\n", archive::archive_path(), archive::describe_read_result(got));
            return 1;
        }
        if (got == 0) break;
        if (!has_movie(level)) {
            std::printf("level %d: no movie%s\n", level, every_level ? "  MISSING" : "");
            ++missing;
            continue;
        }
        ++checked;
        if (!start_replay(replay, level)) {
            std::printf("level %d: cannot decode  MISMATCH\n", level);
            ++failures;
            continue;
        }
        if (!verify_level(level)) ++failures;
    }
    std::printf("%d movies checked, %d failed, %d levels without a movie\n", checked, failures, missing);
    return failures == 0 && (missing == 0 || !every_level) ? 0 : 1;
}

}  // namespace qxtool
