#include "archive/level_save.h"

#include "archive/level_archive.h"
#include "archive/pack_notes.h"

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
    if (overwrite || archive_read_record(2 * (level - 1), probe, EXISTENCE_PROBE_BYTES) <= 0) {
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
