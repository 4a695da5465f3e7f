// What the level select and its table of progress show of a pack's levels,
// read once when the screen opens: each level's grid, the player's best and
// the best run to beat.
#pragma once
#include <cstdint>

#include "archive/level_packs.h"
#include "archive/pack_notes.h"
#include "archive/practice_passes.h"
#include "engine/level_record.h"
#include "engine/movie.h"

namespace flow {

struct LevelCard {
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    bool passed;                              // a best run of the player's, or a practice pass
    int32_t best;                             // the player's best, 0 without a run
    int32_t to_beat;                          // the best run's score, 0 without one
    char holder[engine::MOVIE_HOLDER_BYTES];  // the best run's holder
    uint16_t holds;                           // bit c set when the level uses tile code c
};

struct PackCards {
    archive::PackNotes notes;  // the levels' names
    LevelCard cards[archive::MAX_PACK_LEVELS];
    int level_count;
    int passed;
};

void read_pack_cards(const archive::LevelPack& pack, PackCards& cards);

constexpr const char* PRACTICE_PASS_TEXT = "PASSED IN PRACTICE";

// "PASSED 12345", PRACTICE_PASS_TEXT, "TO BEAT 12345" or "" for a card's line.
void describe_card_progress(const LevelCard& card, char* out, int capacity);

}  // namespace flow
