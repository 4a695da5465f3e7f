// Shared files: a level with its best run as a small archive of its own, and
// new archives written under a name that is free, so that nothing already
// there is ever replaced.
#pragma once
#include <cstdint>

#include "archive/level_archive.h"
#include "archive/level_packs.h"
#include "engine/play_grid.h"
#include "files/data_dir.h"

namespace archive {

constexpr int MAX_NAME_TRIES = 99;  // NAME, NAME-2 ... NAME-99

// Writes a new archive as FOLDER/NAME.qxl, or as NAME-2.qxl ... NAME-99.qxl
// when the name is taken, never over a file; `written` gets the path used.
// The archive's write result (WRITE_EXISTS when every name is taken).
int write_archive_under_free_name(const char* folder, const char* name, const RecordWrite* writes, int count,
                                  const uint8_t* trailer, int trailer_length, char written[files::PATH_CAPACITY]);

// One level to share: its record, its name ("" for none) and its run (null
// or length 0 for none).
struct SharedLevel {
    const uint8_t* record;
    const char* name;
    const uint8_t* run;
    int run_length;
};

struct ShareResult {
    int write;       // the archive's write result
    bool run_kept;   // the run proved itself and went in
};

// Writes the level as a one-level archive at `path` (replacing what is
// there: the caller chose the name). The run goes in only when its replay
// still makes its stored score, as an import would check.
ShareResult write_shared_level(const char* path, const SharedLevel& level);

// The level n of the pack with the player's best run, as FOLDER/level-N.qxl
// (level-N-2.qxl ... when taken); `written` gets the path.
ShareResult export_pack_level(const LevelPack& pack, int level, const char* folder,
                              char written[files::PATH_CAPACITY]);

}  // namespace archive
