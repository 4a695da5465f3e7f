/*
 * Fills the cards of the level select from the archive and words their progress line.
 * read_pack_cards reads the pack's practice passes once and hands them to read_card for each
 * level, which adds the player's best and the run to beat. describe_card_progress works from a
 * filled card alone, so a result stored later shows only after the pack is read again.
 */
#include "flow/level_select_cards.h"

#include <cstdio>
#include <cstring>

#include "archive/best_scores.h"
#include "archive/demo_runs.h"

namespace flow {

namespace {

// The score and holder of the run the demonstration shows for the level.
void read_run_to_beat(const archive::LevelPack& pack, int level, LevelCard& card) {
    // Static keeps the movie-sized buffer off the stack; each call overwrites it, so nothing may
    // hold on to its bytes.
    static uint8_t run[engine::MOVIE_BUFFER_BYTES];
    const int length = archive::read_demonstration_run(pack, level, run, sizeof run);
    const engine::MovieHeader header = engine::read_movie_header(run, length > 0 ? length : 0);
    card.to_beat = length > 0 ? header.score : 0;
    engine::copy_holder_name(card.holder, header);
}

void read_card(const archive::LevelPack& pack, const archive::PracticePasses& passes, int level, LevelCard& card) {
    // A record not read in full is zeroed, so the steps below never work on cells left from the
    // pack shown before.
    if (archive::read_pack_level(pack, level, card.record, sizeof card.record) != engine::LEVEL_RECORD_BYTES) {
        std::memset(card.record, 0, sizeof card.record);
    }
    card.holds = 0;
    for (int row = 0; row < engine::LEVEL_ROWS; ++row) {
        for (int column = 0; column < engine::LEVEL_COLUMNS; ++column) {
            // Codes 1, 1 and 3 give binary 1010: repeats add nothing, and a code above 15 would
            // not fit the field.
            card.holds |= static_cast<uint16_t>(1u << engine::record_code(card.record, row, column));
        }
    }
    archive::BestRecord best;
    const bool has_best = archive::read_pack_best(pack, level, &best);
    card.best = has_best ? best.score : 0;
    card.passed = has_best || archive::practice_passed(passes, card.record);
    read_run_to_beat(pack, level, card);
}

}  // namespace

void read_pack_cards(const archive::LevelPack& pack, PackCards& cards) {
    archive::read_pack_notes(archive::pack_levels_path(pack), &cards.notes);
    const int count = archive::count_pack_levels(pack);
    cards.level_count = count > 0 ? count : 0;
    cards.passed = 0;
    archive::PracticePasses passes;
    archive::read_practice_passes(pack, &passes);
    for (int i = 0; i < cards.level_count; ++i) {
        read_card(pack, passes, i + 1, cards.cards[i]);
        cards.passed += cards.cards[i].passed ? 1 : 0;
    }
}

void describe_card_progress(const LevelCard& card, char* out, int capacity) {
    // A best of 0 on a passed card is taken as a practice pass, so this test must come before the
    // general one.
    if (card.passed && card.best == 0) {
        std::snprintf(out, capacity, "%s", PRACTICE_PASS_TEXT);
    } else if (card.passed) {
        std::snprintf(out, capacity, "PASSED %d", static_cast<int>(card.best));
    } else if (card.to_beat > 0) {
        std::snprintf(out, capacity, "TO BEAT %d", static_cast<int>(card.to_beat));
    } else {
        out[0] = '\0';
    }
}

}  // namespace flow
