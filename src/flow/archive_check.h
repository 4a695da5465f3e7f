// The level archive gone or unreadable while the game runs (deleted, cut
// short by another program, its folder taken away): the game says so and
// keeps the level it has, rather than falling back to the built-in level.
#pragma once

#include "archive/level_packs.h"

namespace flow {

constexpr int ARCHIVE_NOTE_FRAMES = 150;  // 3 seconds
constexpr const char* ARCHIVE_UNREADABLE_NOTE = "THE LEVELS CANNOT BE READ: SEE ERROR.LOG";

// Whether level `level` can be asked of the pack's archive now (the built-in
// level always can; a level the archive does not hold can, and is simply
// missing). False when the archive cannot be read, which is logged with the
// reason.
bool level_archive_readable(const archive::LevelPack& pack, int level);

// Says on the row under the field that the levels cannot be read. The
// caller draws its screen first.
void show_archive_unreadable();

}  // namespace flow
