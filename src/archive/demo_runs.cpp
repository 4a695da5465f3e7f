/*
 * Picks the run to replay for a level: the pack's own best run first, then one from the
 * demonstration archive. find_demo_archive or set_demo_archive_path must have filled the shared
 * archive_files.demo_runs before the second source can answer; while that path is empty, it yields
 * nothing. Failures on the shipped side count as no run.
 */
#include "archive/demo_runs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "archive/archive_files.h"
#include "archive/best_scores.h"
#include "archive/level_archive.h"
#include "engine/play_grid.h"
#include "files/data_dir.h"

namespace archive {

namespace {

bool readable(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

// The shipped run of level n >= 1, when the shipped level is the one played.
int read_shipped_run(const LevelPack& pack, int level, uint8_t* buffer, int capacity) {
    if (archive_files.demo_runs[0] == '\0') return 0;
    uint8_t played[engine::LEVEL_RECORD_BYTES];
    uint8_t shipped[engine::LEVEL_RECORD_BYTES];
    if (read_pack_level(pack, level, played, sizeof played) != engine::LEVEL_RECORD_BYTES) return 0;
    // Level n keeps its level data in record 2(n-1) and its run in record 2n-1, so level 3 uses
    // records 4 and 5.
    if (read_archive_record(archive_files.demo_runs, 2 * (level - 1), shipped, sizeof shipped) !=
        engine::LEVEL_RECORD_BYTES) {
        return 0;
    }
    if (std::memcmp(played, shipped, sizeof played) != 0) return 0;
    const int got = read_archive_record(archive_files.demo_runs, 2 * level - 1, buffer, capacity);
    // An error result becomes 0 here, so the caller sees either a byte count or nothing.
    return got > 0 ? got : 0;
}

}  // namespace

bool find_demo_archive() {
    char path[files::PATH_CAPACITY];
    // Place 0 is the user directory; the shipped runs are looked for from 1 on.
    for (int n = 1; files::candidate_path(DEMO_ARCHIVE_FILE_NAME, n, path); ++n) {
        if (!readable(path)) continue;
        set_demo_archive_path(path);
        return true;
    }
    set_demo_archive_path("");
    return false;
}

void set_demo_archive_path(const char* path) {
    std::snprintf(archive_files.demo_runs, sizeof archive_files.demo_runs, "%s", path);
}

int read_demonstration_run(const LevelPack& pack, int level, uint8_t* buffer, int capacity) {
    const int own = read_pack_best_run(pack, level, buffer, capacity);
    if (own > 0) return own;
    return level >= 1 ? read_shipped_run(pack, level, buffer, capacity) : 0;
}

bool has_demonstration_run(const LevelPack& pack, int level) {
    // The bytes read are thrown away; a few are enough to tell that there is a run.
    uint8_t probe[BEST_RECORD_BYTES];
    return read_demonstration_run(pack, level, probe, sizeof probe) > 0;
}

}  // namespace archive
