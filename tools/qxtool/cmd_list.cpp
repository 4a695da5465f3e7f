// qxtool list [--archive A]: the levels of an archive with their best scores and holders.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "archive/level_archive.h"
#include "engine/movie.h"
#include "engine/play_grid.h"
#include "files/data_dir.h"
#include "qxtool/cmd_levels.h"

namespace qxtool {

// Prints one table row for each level found. The archive path is settled first, since
// choose_archive also sets which archive the later archive_read_record calls read, and a damaged
// archive is reported before any row is printed. Each level number is then tried in turn, its best
// run looked up beside it. Bad usage returns 2, an archive that is absent or damaged returns 1.
int run_list(int argc, char** argv) {
    const char* given = nullptr;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--archive") == 0 && i + 1 < argc) {
            given = argv[++i];
        } else {
            std::fprintf(stderr, "usage: qxtool list [--archive A]\n");
            return 2;
        }
    }
    char path[files::PATH_CAPACITY];
    if (!choose_archive(given, path)) {
        report_no_archive("list");
        return 1;
    }
    if (const int damage = archive::check_archive(path); damage < 0) {
        std::fprintf(stderr, "qxtool list: %s: %s\n", path, archive::describe_read_result(damage));
        return 1;
    }
    std::printf("%s\nlevel  best score  holder\n", path);
    int levels = 0;
    for (int n = 1; n <= archive::MAX_RECORDS / 2; ++n) {
        uint8_t record[engine::LEVEL_RECORD_BYTES];
        // Level n sits in record 2(n-1) and its best run in 2n-1, so level 3 uses records 4 and 5.
        // A missing level is skipped, not taken as the end.
        if (archive::archive_read_record(2 * (n - 1), record, sizeof record) != engine::LEVEL_RECORD_BYTES) continue;
        ++levels;
        uint8_t best[engine::MOVIE_FIRST_PAIR];
        const int got = archive::archive_read_record(2 * n - 1, best, sizeof best);
        if (got <= 0) {
            std::printf("%5d  %10s  (unsolved)\n", n, "-");
            continue;
        }
        const engine::MovieHeader header = engine::read_movie_header(best, got);
        char holder[engine::MOVIE_HOLDER_BYTES];
        engine::copy_holder_name(holder, header);
        // Bytes outside printable ASCII become question marks, so a stored name cannot send
        // control codes to the terminal.
        for (char* p = holder; *p; ++p) {
            if (static_cast<unsigned char>(*p) < 32 || static_cast<unsigned char>(*p) > 126) *p = '?';
        }
        std::printf("%5d  %10ld  %s\n", n, static_cast<long>(header.score), holder);
    }
    std::printf("%d levels\n", levels);
    return 0;
}

}  // namespace qxtool
