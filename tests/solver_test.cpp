// The solver on small levels, and its command: a level it must pass, a level
// nobody can pass, and a written run that the engine replays to a pass.
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/game_tick.h"
#include "engine/level.h"
#include "engine/movie.h"
#include "support/engine_fixture.h"
#include "support/scratch_dir.h"
#include "support/solver_levels.h"
#include "support/tool_run.h"

using namespace test_support;

namespace {

// Outcome of one replay. The ticks field counts the steps for which step_game returned true, so it
// can be lower than the number of actions taken from the movie.
struct Replayed {
    bool passed;
    int32_t final_score;
    int ticks;
};

// The run replayed as the demonstration replays it.
Replayed replay(const char* const rows[15], const uint8_t* record, int length) {
    using namespace engine;
    uint8_t level[LEVEL_RECORD_BYTES];
    pack_rows(rows, level);
    static Game game;
    static Movie movie;
    static TickReport report;
    // The static objects outlive the call, so the game is cleared first; otherwise state from an
    // earlier replay would carry into this one. The level is unpacked and the movie loaded before
    // prepare_level, which works on both.
    game = Game{};
    unpack_level_record(game, level, LEVEL_RECORD_BYTES);
    load_movie(movie, record, length);
    prepare_level(game, movie, false, 0);
    Replayed out{false, 0, 0};
    // Three things end the run: the movie has no more actions, the level is passed, or the hero
    // dies. A movie that runs out early therefore comes back as not passed.
    while (!movie_exhausted(game, movie) && game.level_passed == 0 && game.hero_died == 0) {
        if (step_game(game, next_movie_action(game, movie), report)) ++out.ticks;
    }
    // Both flags can be looked at after the same last step, and a death outweighs a pass.
    out.passed = game.level_passed != 0 && game.hero_died == 0;
    out.final_score = final_score(game);
    return out;
}

// Solves the rows within `seconds` on `threads` searches, stopping at the
// first run found.
const solver::Solution& solve_rows(const char* const rows[15], double seconds, solver::SolveProgress& progress,
                                   int threads = solver::SolveOptions().threads) {
    uint8_t level[engine::LEVEL_RECORD_BYTES];
    pack_rows(rows, level);
    solver::SolveOptions options;
    options.seconds = seconds;
    options.threads = threads;
    options.first = true;
    static solver::Solution solution;
    solver::solve(level, options, progress, solution);
    return solution;
}

TEST(Solver, PassesASmallLevelAndItsRunReplays) {
    solver::SolveProgress progress;
    const solver::Solution& solution = solve_rows(TWO_FLOORS, 60, progress);
    ASSERT_TRUE(solution.found);
    EXPECT_TRUE(progress.found);
    EXPECT_EQ(4, progress.most_objects);
    EXPECT_GT(solution.states, 0);
    EXPECT_LE(solution.record_length, engine::MOVIE_BUFFER_BYTES);
    const Replayed r = replay(TWO_FLOORS, solution.record, solution.record_length);
    EXPECT_TRUE(r.passed);
    // Solver and replay must agree on ticks and score, which ties the search to the engine's own
    // rules.
    EXPECT_EQ(solution.ticks, r.ticks);
    EXPECT_EQ(solution.final_score, r.final_score);
    // The record carries its score and holder as any best run does.
    const int32_t stored = solution.record[0] | solution.record[1] << 8 | solution.record[2] << 16 | solution.record[3] << 24;
    // The score is stored lowest byte first: bytes 0x10, 0x27, 0, 0 would read as 10000.
    EXPECT_EQ(solution.final_score, stored);
    EXPECT_STREQ(solver::SOLVER_HOLDER, reinterpret_cast<const char*>(solution.record + engine::MOVIE_NAME_OFFSET));
}

// The first run found takes the near object first: at most 500 points, the
// 20000 for trapping no enemy and the whole 10000 of time. Looking on, the
// solver has to find and keep the better run that takes the flashing object
// first.
TEST(Solver, LooksOnPastItsFirstRunToTakeTheFlashingObjectFirst) {
    constexpr int32_t NEAR_FIRST_AT_BEST = 250 + 250 + 20000 + 10000;
    uint8_t level[engine::LEVEL_RECORD_BYTES];
    pack_rows(FLASH_AFAR, level);
    solver::SolveOptions options;
    options.seconds = 120;
    options.enough = NEAR_FIRST_AT_BEST + 1;
    solver::SolveProgress progress;
    static solver::Solution solution;
    solver::solve(level, options, progress, solution);
    ASSERT_TRUE(solution.found);
    EXPECT_GT(solution.final_score, NEAR_FIRST_AT_BEST);
    const Replayed r = replay(FLASH_AFAR, solution.record, solution.record_length);
    EXPECT_TRUE(r.passed);
    EXPECT_EQ(solution.final_score, r.final_score);
}

TEST(Solver, ReportsASealedLevelAsNotFoundWithinItsBudget) {
    solver::SolveProgress progress;
    const solver::Solution& solution = solve_rows(SEALED, 0.5, progress, 1);  // one search spends the budget
    EXPECT_FALSE(solution.found);
    EXPECT_FALSE(progress.found);
    EXPECT_EQ(0, progress.most_objects);
    EXPECT_LT(solution.seconds, 12.0);  // the budget, and one search step past it on a slow build
}

TEST(Solver, CancelStopsTheSearch) {
    solver::SolveProgress progress;
    // Set before the search begins. With a budget of 600 seconds, a solver that ignored the flag
    // could run far past the 5 seconds allowed below.
    progress.cancel = true;
    const solver::Solution& solution = solve_rows(SEALED, 600, progress);
    EXPECT_FALSE(solution.found);
    EXPECT_LT(solution.seconds, 5.0);
}

TEST(QxtoolSolve, WritesAMovieThatTraceReplaysToAPass) {
    ScratchDir dir;
    const std::string level = write_level_text(dir, "two.txt", TWO_FLOORS);
    const std::string movie = dir.file("two.movie");
    const ToolRun solved = qxtool("solve --level-file " + level + " --seconds 60 --first -o " + movie);
    ASSERT_EQ(0, solved.status);
    ASSERT_EQ(1u, solved.lines.size());
    // A find result of 0 means the line starts with this text; the figures after it are left open.
    EXPECT_EQ(0u, solved.lines[0].find("level " + level + ": found, ")) << solved.lines[0];
    EXPECT_TRUE(traced_to_a_pass(level, movie));
}

TEST(QxtoolSolve, ExitStatusSaysWhatHappened) {
    ScratchDir dir;
    const std::string level = write_level_text(dir, "sealed.txt", SEALED);
    const struct {
        std::string arguments;
        int status;
    } cases[] = {
        {"solve --level-file " + level + " --seconds 1 --threads 1", 1},
        {"solve --level-file " + dir.file("missing.txt"), 2},
        {"solve", 2},
        {"solve --level 1 --level-file " + level, 2},
        {"solve --all -o x.movie", 2},
        {"solve --level-file " + level + " --seconds 0", 2},
        {"solve --level-file " + level + " --bogus", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(c.status, qxtool(c.arguments).status) << c.arguments;
}

}  // namespace
