// The shipped demonstration runs: "demo.qxl" in the data folder, an archive
// of the shipped levels, each with a run the solver found. Attract mode falls
// back on it for a level whose own archive holds no run. Progress and best
// scores never look at it, so a shipped run passes no level for the player.
#pragma once
#include <cstdint>

#include "archive/level_packs.h"

namespace archive {

constexpr const char* DEMO_ARCHIVE_FILE_NAME = "demo.qxl";

// Uses the first demonstration archive of the data folders (not the user
// directory's: it comes with the game). False when there is none; attract
// mode then shows the levels' own runs only.
bool find_demo_archive();

// Uses the archive at `path`; "" for none.
void set_demo_archive_path(const char* path);

// The run attract mode replays for level n of the pack: the level's own best
// run, or else the shipped run, when the demonstration archive holds the very
// same level under the same number (a level edited or replaced since keeps no
// shipped run). Bytes placed, or 0 when there is neither.
int read_demonstration_run(const LevelPack& pack, int level, uint8_t* buffer, int capacity);

bool has_demonstration_run(const LevelPack& pack, int level);

}  // namespace archive
