#include "archive/level_save.h"

#include "archive/level_archive.h"
#include "archive/pack_notes.h"
#include "files/error_log.h"

namespace archive {

namespace {
constexpr int EXISTENCE_PROBE_BYTES = 16;
}  // namespace

LevelSaveResult save_level_record(int level, const uint8_t record[engine::LEVEL_RECORD_BYTES], bool overwrite) {
    if (level < 1) return LEVEL_NOT_SAVED;
    ArchiveLock lock;
    if (lock_archive(&lock) != WRITE_DONE) return LEVEL_NOT_SAVED;
    uint8_t probe[EXISTENCE_PROBE_BYTES];
    LevelSaveResult result = LEVEL_EXISTS;
    // A damaged archive is never rewritten; the log says what is wrong with it.
    if (const int damage = check_archive(archive_path()); damage < 0) {
        files::error_log("could not save level %d in %s: %s\n", level, archive_path(), describe_read_result(damage));
        result = LEVEL_NOT_SAVED;
    } else if (overwrite || archive_read_record(2 * (level - 1), probe, EXISTENCE_PROBE_BYTES) <= 0) {
        const RecordWrite writes[] = {
            {2 * (level - 1), record, engine::LEVEL_RECORD_BYTES},
            {2 * level - 1, nullptr, 0},  // the old best run belongs to the old level
        };
        // So does the old level's name in the pack's notes.
        result = write_records_naming_level(archive_path(), lock, writes, 2, level, "") == WRITE_DONE ? LEVEL_SAVED
                                                                                                     : LEVEL_NOT_SAVED;
    }
    unlock_archive(&lock);
    return result;
}

}  // namespace archive
