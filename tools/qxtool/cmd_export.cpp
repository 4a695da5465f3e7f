// qxtool export N [--archive A]: prints level N of an archive as a level text.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "archive/level_archive.h"
#include "archive/level_text.h"
#include "files/data_dir.h"
#include "qxtool/cmd_levels.h"

namespace qxtool {

// Arguments are read first, in any order, then the archive is settled, and only then is the level
// record read and turned into text. Wrong arguments give exit code 2, an archive or level that
// cannot be had gives 1.
int run_export(int argc, char** argv) {
    const char* given = nullptr;
    long level = -1;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--archive") == 0 && i + 1 < argc) {
            given = argv[++i];
            continue;
        }
        char* end = nullptr;
        level = std::strtol(argv[i], &end, 10);
        // Text with no digits or with a tail, such as "12x", becomes -1, which the range check
        // below turns into the usage message.
        if (end == argv[i] || *end != '\0') level = -1;
    }
    if (level < 1 || level > archive::MAX_RECORDS / 2) {
        std::fprintf(stderr, "usage: qxtool export N [--archive A]   (N from 1 to %d)\n", archive::MAX_RECORDS / 2);
        return 2;
    }
    char path[files::PATH_CAPACITY];
    if (!choose_archive(given, path)) {
        report_no_archive("export");
        return 1;
    }
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    // Levels sit at even record numbers: level 1 is record 0, level 3 is record 4.
    const int got = archive::archive_read_record(2 * static_cast<int>(level - 1), record, sizeof record);
    if (got != engine::LEVEL_RECORD_BYTES) {
        std::fprintf(stderr, "qxtool export: %s has no level %ld (read result %d)\n", path, level, got);
        return 1;
    }
    char text[archive::LEVEL_TEXT_BYTES + 1];
    archive::format_level_text(record, text);
    std::printf("# Level %ld\n%s", level, text);
    return 0;
}

}  // namespace qxtool
