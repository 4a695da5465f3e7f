// Cutting a found run at a moment of it, for a search that tries to better
// the rest: the cut is a place where the hero stands, and its record replays
// to exactly the game it holds.
#include "solver/run_cut.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/game_tick.h"
#include "engine/level.h"
#include "solver/moves.h"
#include "solver/solver.h"
#include "support/engine_fixture.h"
#include "support/solver_levels.h"

using namespace test_support;

namespace {

struct Played {
    engine::Game game;
    int frames;
};

// The record played to its end (or to a pass or a death).
void play_record(const uint8_t* level, const uint8_t* record, int length, Played& out) {
    using namespace engine;
    static Movie movie;
    static TickReport report;
    out.game = Game{};
    unpack_level_record(out.game, level, LEVEL_RECORD_BYTES);
    load_movie(movie, record, length);
    prepare_level(out.game, movie, false, 0);
    out.frames = 0;
    while (!movie_exhausted(out.game, movie) && out.game.level_passed == 0 && out.game.hero_died == 0) {
        step_game(out.game, next_movie_action(out.game, movie), report);
        ++out.frames;
    }
}

int pair_frames(const uint8_t* record, int length) {
    int frames = 0;
    for (int at = engine::MOVIE_FIRST_PAIR; at + 1 < length; at += 2) frames += record[at];
    return frames;
}

TEST(RunCut, CutsAtAPlaceTheHeroStandsAndItsRecordReplaysThere) {
    uint8_t level[engine::LEVEL_RECORD_BYTES];
    pack_rows(TWO_FLOORS, level);
    solver::SolveOptions options;
    options.seconds = 60;
    options.first = true;
    solver::SolveProgress progress;
    static solver::Solution run;
    solver::solve(level, options, progress, run);
    ASSERT_TRUE(run.found);
    static Played whole;
    play_record(level, run.record, run.record_length, whole);
    ASSERT_NE(0, whole.game.level_passed);

    static solver::RunCut cut;
    static Played replayed;
    for (const int frames : {0, 1, run.ticks / 3, run.ticks / 2, 2 * run.ticks / 3}) {
        ASSERT_TRUE(solver::cut_run(level, run.record, run.record_length, frames, cut)) << frames;
        EXPECT_GE(cut.frames, frames);
        EXPECT_TRUE(solver::at_decision_point(cut.game)) << frames;
        EXPECT_EQ(0, std::memcmp(run.record, cut.record, engine::MOVIE_FIRST_PAIR)) << "the header is the run's";
        EXPECT_EQ(cut.frames, pair_frames(cut.record, cut.length)) << frames;
        EXPECT_EQ(cut.pairs, (cut.length - engine::MOVIE_FIRST_PAIR) / 2);
        EXPECT_EQ(whole.game.penalty_flags, cut.end_penalties);

        play_record(level, cut.record, cut.length, replayed);
        EXPECT_EQ(cut.frames, replayed.frames) << frames;
        const engine::Game& a = replayed.game;
        const engine::Game& b = cut.game;
        EXPECT_EQ(0, std::memcmp(a.play_grid, b.play_grid, sizeof a.play_grid)) << frames;
        EXPECT_EQ(a.enemy_count, b.enemy_count);
        for (int k = 0; k <= a.enemy_count; ++k) {
            EXPECT_EQ(a.actors[k].x, b.actors[k].x) << frames << " actor " << k;
            EXPECT_EQ(a.actors[k].y, b.actors[k].y) << frames << " actor " << k;
        }
        EXPECT_EQ(a.score, b.score);
        EXPECT_EQ(a.bonus, b.bonus);
        EXPECT_EQ(a.tick_cycle, b.tick_cycle);
    }
    // No place to stand is left once the run has passed.
    EXPECT_FALSE(solver::cut_run(level, run.record, run.record_length, run.ticks, cut));
    EXPECT_FALSE(solver::cut_run(level, run.record, run.record_length, run.ticks + 100, cut));
}

}  // namespace
