// Levels passed in practice: an attempt helped by a hint or a rewind passes
// its level for the player's progress, but its run is no one's best. Such
// passes are kept beside the pack's best runs, in "<bests>.passes": one line
// per level, the hexadecimal content hash of the level, so a pass follows the
// level's content as a best run does.
#pragma once
#include <cstdint>

#include "archive/level_packs.h"

namespace archive {

constexpr const char* PRACTICE_PASSES_SUFFIX = ".passes";
constexpr int MAX_PRACTICE_PASSES = MAX_PACK_LEVELS;

struct PracticePasses {
    uint64_t hashes[MAX_PRACTICE_PASSES];
    int count;
};

// The pack's practice passes; none when the file is missing. Lines that are
// not a hash are skipped, so a damaged file loses only what it lost.
void read_practice_passes(const LevelPack& pack, PracticePasses* passes);

bool practice_passed(const PracticePasses& passes, const uint8_t record[engine::LEVEL_RECORD_BYTES]);

// Adds level n of the pack to its practice passes (a whole-file save under
// the file's lock). False, logged, when the level cannot be read or the file
// cannot be written.
bool record_practice_pass(const LevelPack& pack, int level);

// Whether the player has passed level n of the pack: a best run of theirs,
// or a practice pass.
bool pack_level_passed(const LevelPack& pack, const PracticePasses& passes, int level);

}  // namespace archive
