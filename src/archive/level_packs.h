// The level packs the game knows: the shipped pack in the game's data, the
// player's own levels (the archive in the user directory that the editor
// writes, first a copy of the shipped pack), and every pack in the user
// directory's "packs" folder (what imports put there).
//
// Best runs are kept per pack: in the pack's own archive for the player's
// levels and the imported packs, which live in the user directory, and for
// the shipped pack, which a new version of the game replaces, in "shipped.qxl"
// there. A best belongs to a level's content, not its number: a level that
// moved keeps its best, a level that changed starts afresh.
#pragma once
#include <cstdint>

#include "archive/best_scores.h"
#include "archive/pack_notes.h"
#include "engine/play_grid.h"
#include "files/data_dir.h"

namespace archive {

constexpr const char* PACKS_FOLDER_NAME = "packs";
constexpr const char* PACK_FILE_SUFFIX = ".qxl";
constexpr const char* SHIPPED_BESTS_FILE_NAME = "shipped.qxl";
constexpr int MAX_PACKS = 64;

enum PackKind { PACK_PLAYER, PACK_SHIPPED, PACK_IMPORTED };

// A pack as the game plays it. A pack with no path (LevelPack{}) is the
// game's own archive (archive_path()), its levels and best runs together:
// the player's levels.
struct LevelPack {
    PackKind kind;
    char path[files::PATH_CAPACITY];       // its levels
    char bests_path[files::PATH_CAPACITY];  // where its best runs are stored
    char title[NOTE_TEXT_CAPACITY];         // its notes' title, or what it is
    int level_count;
};

struct PackCatalogue {
    LevelPack packs[MAX_PACKS];  // shipped, player's, then the imported ones in name order
    int count;
};

// FNV-1a (64 bits) of a level record: the same level has the same hash
// wherever it is and under whatever number.
uint64_t level_content_hash(const uint8_t record[engine::LEVEL_RECORD_BYTES]);

// Levels 1, 2, ... that the archive holds, up to the first missing one; a
// negative read result when it cannot be read.
int count_archive_levels(const char* path);

// Fills the catalogue. A pack that cannot be read is left out (and logged).
void find_level_packs(PackCatalogue* catalogue);

// Describes the archive at `path` as a pack of the given kind.
bool describe_pack(PackKind kind, const char* path, LevelPack* pack);

// Where the pack's levels and its best runs are.
const char* pack_levels_path(const LevelPack& pack);
const char* pack_bests_path(const LevelPack& pack);

// Whether the two describe the same archive.
bool same_pack(const LevelPack& a, const LevelPack& b);

// Level n of the pack (level 0 is the built-in one): bytes placed
// (LEVEL_RECORD_BYTES for a whole level), or the archive's read result.
int read_pack_level(const LevelPack& pack, int level, uint8_t* buffer, int capacity);

// The levels the pack holds now (the player's levels grow as the editor
// saves), negative when it cannot be read.
int count_pack_levels(const LevelPack& pack);

// The best run of level n of the pack: the stored run of the same level
// content (at the same number first, then at any); level 0's is built in.
// Bytes placed, 0 for none.
int read_pack_best_run(const LevelPack& pack, int level, uint8_t* movie, int capacity);
bool read_pack_best(const LevelPack& pack, int level, BestRecord* best);

// Stores a finished run of level n as its best when it beats the one kept,
// as store_best_run does for the game's archive (BEST_EQUALLED when the
// best kept is exactly as high).
StoreResult store_pack_best_run(const LevelPack& pack, int level, const uint8_t* movie, int length);

// The first level of the pack the player has not passed, with a best run or
// in practice (archive/practice_passes.h); past the last when every level is
// passed.
int first_unsolved_pack_level(const LevelPack& pack);

}  // namespace archive
