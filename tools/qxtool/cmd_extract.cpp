// qxtool extract --level N [--archive A] -o FILE: one level of an archive with
// its best run, as a small archive of its own to share. The run goes in only
// when its replay still makes its stored score, as an import would check.
#include <cstdio>
#include <cstring>

#include "archive/level_archive.h"
#include "archive/pack_notes.h"
#include "archive/pack_share.h"
#include "engine/movie.h"
#include "files/data_dir.h"
#include "qxtool/cmd_levels.h"
#include "qxtool/options.h"

namespace qxtool {

namespace {

int usage() {
    std::fprintf(stderr, "usage: qxtool extract --level N [--archive A] -o FILE   (N from 1 to %d)\n",
                 archive::MAX_PACK_LEVELS);
    return 2;
}

}  // namespace

// Returns 2 for a bad command line, 1 when a check, the reading or the writing fails, and 0 once
// the file is written, with or without a run.
int run_extract(int argc, char** argv) {
    const char* given = nullptr;
    const char* out = nullptr;
    long level = 0;
    // Each option takes its value by stepping i past it, so an option left last without one ends
    // in the usage message. A repeated option overrides the earlier one.
    for (int i = 0; i < argc; ++i) {
        const bool has_value = i + 1 < argc;
        if (std::strcmp(argv[i], "--archive") == 0 && has_value) {
            given = argv[++i];
        } else if (std::strcmp(argv[i], "-o") == 0 && has_value) {
            out = argv[++i];
        } else if (!(std::strcmp(argv[i], "--level") == 0 && has_value &&
                     parse_int(argv[++i], 1, archive::MAX_PACK_LEVELS, &level))) {
            return usage();
        }
    }
    // Level numbers start at 1, so 0 still means that no --level was given.
    if (level == 0 || out == nullptr) return usage();
    if (!output_allowed("extract", out)) return 1;
    char path[files::PATH_CAPACITY];
    if (!choose_archive(given, path)) {
        report_no_archive("extract");
        return 1;
    }
    const int n = static_cast<int>(level);
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    // Each level owns two neighbouring records, its map and then its run: level 3 reads record 4
    // here and record 5 below.
    const int got = archive::read_archive_record(path, 2 * (n - 1), record, sizeof record);
    // Only a full-length record counts as a level; a shorter one is reported as missing too.
    if (got != engine::LEVEL_RECORD_BYTES) {
        std::fprintf(stderr, "qxtool extract: %s has no level %d\n", path, n);
        return 1;
    }
    static uint8_t run[engine::MOVIE_BUFFER_BYTES];
    // The length is not checked here, since a level may have no run; the warning below needs a
    // length above zero.
    const int run_length = archive::read_archive_record(path, 2 * n - 1, run, sizeof run);
    static archive::PackNotes source;
    archive::read_pack_notes(path, &source);
    const archive::ShareResult result =
        archive::write_shared_level(out, archive::SharedLevel{record, source.level_names[n - 1], run, run_length});
    // Losing the run is only a warning: the level is still shared and the exit code stays 0 if the
    // write succeeded.
    if (run_length > 0 && !result.run_kept) {
        std::fprintf(stderr, "qxtool extract: level %d's stored run no longer makes its score; left out\n", n);
    }
    if (result.write != archive::WRITE_DONE) {
        std::fprintf(stderr, "qxtool extract: could not write %s: %s\n", out,
                     archive::describe_write_result(result.write));
        return 1;
    }
    std::printf("level %d%s written to %s\n", n, result.run_kept ? " with its best run" : " (no run)", out);
    return 0;
}

}  // namespace qxtool
