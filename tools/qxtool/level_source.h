// The level a command works on: --level N from an archive (0 the built-in
// level) or --level-file F, a level text.
#pragma once
#include <cstdint>

#include "engine/play_grid.h"

namespace qxtool {

// Reads the level into `record`; on failure says why on standard error,
// naming `command`, and returns false.
bool read_level_source(const char* command, long level, const char* archive_path, const char* level_file,
                       uint8_t (&record)[engine::LEVEL_RECORD_BYTES]);

}  // namespace qxtool
