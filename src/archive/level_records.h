// A level's two records as the game reads them: level 0 and its run are
// built in, level n >= 1 is record 2(n-1) of the archive and its best run
// record 2n-1.
#pragma once
#include <cstdint>

namespace archive {

// Bytes placed (LEVEL_RECORD_BYTES for a whole level), or the archive's read
// result (0 no such record, negative when the archive cannot be read).
int read_level_record(int level, uint8_t* buffer, int capacity);
int read_level_movie(int level, uint8_t* buffer, int capacity);

}  // namespace archive
