// The level editor's save: a level record written and its best run deleted,
// which belongs to the level as it was.
#pragma once
#include <cstdint>

#include "engine/play_grid.h"

namespace archive {

enum LevelSaveResult {
    LEVEL_SAVED,
    LEVEL_EXISTS,      // not saved: the level is there and overwriting was not asked for
    LEVEL_NOT_SAVED,   // the archive is as it was; the reason is logged
};

// Writes level n (n >= 1) and deletes its movie record in one rewrite, under
// the archive's lock, so a failure leaves both as they were and another copy
// of the game cannot slip a level in between the check and the write.
LevelSaveResult save_level_record(int level, const uint8_t record[engine::LEVEL_RECORD_BYTES], bool overwrite);

}  // namespace archive
