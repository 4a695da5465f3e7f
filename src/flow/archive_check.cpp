/*
 * Tests the pack by reading one level record into a buffer that is then thrown away, and puts a
 * note on the bottom row when a caller finds that the read failed.
 */
#include "flow/archive_check.h"

#include "archive/level_archive.h"
#include "engine/level.h"
#include "files/error_log.h"
#include "flow/bottom_line.h"

namespace flow {

bool level_archive_readable(const archive::LevelPack& pack, int level) {
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    const int got = archive::read_pack_level(pack, level, record, sizeof record);
    // Only a negative result is a failure.
    if (got >= 0) return true;
    files::error_log("the levels cannot be read: %s: %s; the game keeps the level it has\n",
                     archive::pack_levels_path(pack), archive::describe_read_result(got));
    return false;
}

void show_archive_unreadable() { show_bottom_note(ARCHIVE_UNREADABLE_NOTE, ARCHIVE_NOTE_FRAMES); }

}  // namespace flow
