/*
 * Fetches the level record a command works on, from a level text if a file is given and otherwise
 * by number. Both paths fill the caller's buffer, and a failure is reported on standard error
 * under the command's name.
 */
#include "qxtool/level_source.h"

#include <cstdio>

#include "archive/level_archive.h"
#include "archive/level_records.h"
#include "archive/level_text.h"
#include "files/data_dir.h"
#include "qxtool/cmd_levels.h"

namespace qxtool {

bool read_level_source(const char* command, long level, const char* archive_path, const char* level_file,
                       uint8_t (&record)[engine::LEVEL_RECORD_BYTES]) {
    if (level_file != nullptr) {
        char error[archive::LEVEL_TEXT_ERROR_CAPACITY];
        if (archive::read_level_file(level_file, record, error)) return true;
        std::fprintf(stderr, "qxtool %s: %s: %s\n", command, level_file, error);
        return false;
    }
    char path[files::PATH_CAPACITY];
    // Level 0 skips the archive choice, so it works with no archive present; higher numbers need
    // it before read_level_record.
    if (level > 0 && !choose_archive(archive_path, path)) {
        std::fprintf(stderr, "qxtool %s: no level archive found (give one with --archive)\n", command);
        return false;
    }
    if (archive::read_level_record(static_cast<int>(level), record, sizeof record) == engine::LEVEL_RECORD_BYTES) {
        return true;
    }
    std::fprintf(stderr, "qxtool %s: cannot read level %ld\n", command, level);
    return false;
}

}  // namespace qxtool
