// Keeping a damaged user file: it is renamed "<name>.damaged-YYYYMMDD-HHMMSS"
// beside itself, so the game can start afresh without destroying what the
// player may still recover from it.
#pragma once

namespace files {

constexpr int KEPT_PATH_CAPACITY = 320;

// Renames `path` aside; the new name goes to `kept`. False (errno set) when it
// cannot be renamed; the file is then where it was.
bool set_damaged_file_aside(const char* path, char* kept);

}  // namespace files
