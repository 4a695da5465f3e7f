// Taking in a shared level archive: a pack of several levels becomes a new
// pack in the user directory's "packs" folder; a single level joins the
// player's own levels with its run. The file is untrusted: every record is
// read through the archive's bounded readers and checked, every level must
// keep the editor's rules, and every run is replayed first; only runs that
// pass their level with the score they claim come in. Nothing in the user
// directory is replaced: a pack whose name or title is taken gets a new one,
// and a level already there only gains a better proven run.
#pragma once

#include "archive/level_archive.h"
#include "archive/pack_notes.h"
#include "engine/movie.h"
#include "engine/play_grid.h"

namespace archive {

// Larger files are no level archive this game writes: its header and a full
// index, every level with a run at its longest, and the notes with their
// footer.
constexpr long MAX_IMPORT_FILE_BYTES =
    ARCHIVE_HEADER_BYTES + long{MAX_RECORDS} * ARCHIVE_ENTRY_BYTES +
    long{MAX_PACK_LEVELS} * (engine::LEVEL_RECORD_BYTES + engine::MOVIE_BUFFER_BYTES) + TRAILER_CAPACITY +
    TRAILER_FOOTER_BYTES;

enum ImportResult {
    IMPORT_PACK_ADDED,    // a new pack in the packs folder
    IMPORT_LEVEL_ADDED,   // a new level at the end of the player's levels
    IMPORT_RUN_MERGED,    // the level was there; its proven run is its best now
    IMPORT_NOTHING_NEW,   // the level was there and kept its best
    IMPORT_REFUSED,       // not a level archive, or a level that breaks the rules: nothing changed
    IMPORT_NOT_SAVED,     // the user directory could not be written: nothing changed (logged)
};

// Each line the import has to say: what was dropped and why, what was added
// and where. Without the line end.
using ImportMessage = void (*)(const char* line);

ImportResult import_level_file(const char* path, ImportMessage say);

}  // namespace archive
