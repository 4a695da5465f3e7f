/*
 * Replays a recorded run from the level's start until enough frames have passed and the game is at
 * a decision point, then stores that state with the matching part of the record. The remaining
 * input is played on a copy to learn the final penalty flags.
 */
#include "solver/run_cut.h"

#include <algorithm>
#include <cstring>

#include "engine/game_tick.h"
#include "engine/level.h"
#include "engine/tick_report.h"
#include "solver/moves.h"

namespace solver {

namespace {

using namespace engine;

// Copies the record's pairs that cover its first `frames` frames, the last
// one cut short.
void copy_pairs_up_to(const uint8_t* record, int length, int frames, RunCut& cut) {
    std::memcpy(cut.record, record, MOVIE_FIRST_PAIR);
    cut.length = MOVIE_FIRST_PAIR;
    cut.pairs = 0;
    // A zero count ends the record. With counts 10 and 20 and 15 frames wanted, the copy gets 10
    // and 5.
    for (int at = MOVIE_FIRST_PAIR, left = frames; left > 0 && at + 1 < length && record[at] != 0; at += 2) {
        const int count = std::min<int>(record[at], left);
        cut.record[cut.length++] = static_cast<uint8_t>(count);
        cut.record[cut.length++] = record[at + 1];
        ++cut.pairs;
        left -= count;
    }
}

}  // namespace

bool cut_run(const uint8_t* level_record, const uint8_t* record, int length, int frames,
             RunCut& cut) {
    Game& g = cut.game;
    // A false return after this leaves `cut` partly overwritten.
    g = Game{};
    if (!unpack_level_record(g, level_record, LEVEL_RECORD_BYTES)) return false;
    Movie movie;
    load_movie(movie, record, length);
    prepare_level(g, movie, false, 0);
    TickReport report;
    int played = 0;
    while (played < frames || !at_decision_point(g)) {
        if (movie_exhausted(g, movie) || g.level_passed != 0 || g.hero_died != 0) return false;
        step_game(g, next_movie_action(g, movie), report);
        ++played;
    }
    if (g.level_passed != 0 || g.hero_died != 0) return false;
    cut.frames = played;
    // `played` can exceed `frames`, and the record must match the stored game.
    copy_pairs_up_to(record, length, played, cut);
    Game rest = g;
    while (!movie_exhausted(rest, movie) && rest.level_passed == 0 && rest.hero_died == 0) {
        step_game(rest, next_movie_action(rest, movie), report);
    }
    cut.end_penalties = rest.penalty_flags;
    return true;
}

}  // namespace solver
