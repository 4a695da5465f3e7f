// Hints: the solver's search from a moment of play, in slices and on a
// thread, and its command. A found way is a whole run that replays to a
// pass; a hero with no way left is told so.
#include "solver/hint_search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/actor.h"
#include "engine/game_tick.h"
#include "engine/level.h"
#include "engine/movie.h"
#include "engine/pixel_tables.h"
#include "solver/run_chains.h"
#include "support/engine_fixture.h"
#include "support/scratch_dir.h"
#include "support/solver_levels.h"
#include "support/tool_run.h"

using namespace test_support;

namespace {

// One action held for a number of ticks; a list of these scripts a whole play.
struct Step {
    int action;
    int frames;
};

// A person's play of the rows, recorded as the game records it.
struct Played {
    engine::Game game;
    engine::Movie movie;
    // Ticks stepped since the level was prepared, counted whether or not the action was recorded.
    int frames;
};

// Plays the steps from a freshly prepared level and leaves both the game and its movie in out. It
// returns nothing because a gtest ASSERT needs a void function. It does not stop at a death or a
// pass; the script decides the length.
void play(const char* const rows[15], std::initializer_list<Step> steps, Played& out) {
    using namespace engine;
    uint8_t level[LEVEL_RECORD_BYTES];
    pack_rows(rows, level);
    out.game = Game{};
    ASSERT_TRUE(unpack_level_record(out.game, level, LEVEL_RECORD_BYTES));
    // A null record of length 0 starts an empty movie, which the loop below fills.
    load_movie(out.movie, nullptr, 0);
    prepare_level(out.game, out.movie, true, 0);
    out.frames = 0;
    TickReport report;
    for (const Step& s : steps) {
        for (int f = 0; f < s.frames; ++f) {
            // step_game tells whether this tick's action belongs in the movie, so recording has to
            // follow its answer.
            if (step_game(out.game, s.action, report)) record_movie_action(out.game, out.movie, s.action);
            ++out.frames;
        }
    }
}

struct Replayed {
    bool passed;
    int32_t final_score;
    int frames;
};

// Runs a record from the start of the level, with the movie as the only source of actions, and
// reports how it ended. This is the independent check on what a search claims.
Replayed replay(const char* const rows[15], const uint8_t* record, int length) {
    using namespace engine;
    uint8_t level[LEVEL_RECORD_BYTES];
    pack_rows(rows, level);
    static Game game;
    static Movie movie;
    TickReport report;
    // The game is static and keeps the last call's state, so it is cleared before the level is
    // unpacked into it.
    game = Game{};
    unpack_level_record(game, level, LEVEL_RECORD_BYTES);
    load_movie(movie, record, length);
    prepare_level(game, movie, false, 0);
    Replayed out{false, 0, 0};
    // Stops at whichever comes first: the end of the movie, a pass or a death. The count of frames
    // thus ends with the passing tick, which lets a caller compare it with the search's own.
    while (!movie_exhausted(game, movie) && game.level_passed == 0 && game.hero_died == 0) {
        step_game(game, next_movie_action(game, movie), report);
        ++out.frames;
    }
    out.passed = game.level_passed != 0 && game.hero_died == 0;
    out.final_score = final_score(game);
    return out;
}

// The hero digs beside him and walks into the hole: it closes on him.
void fall_into_pit(Played& p) {
    // 61 ticks in all. The wait of 30 outlasts the dig, so the hole is open by the time he walks
    // right.
    play(PIT_FLOOR, {{engine::ACTION_DIG_RIGHT, 1}, {engine::ACTION_NONE, 30}, {engine::ACTION_RIGHT, 30}}, p);
}

// Drives a search as a caller with little time per turn would: one bounded step after another
// until the status is something other than SEARCHING.
solver::HintStatus search_in_slices(solver::HintSearch& search, long slice) {
    solver::HintStatus status = solver::HintStatus::SEARCHING;
    while (status == solver::HintStatus::SEARCHING) status = search.step(slice);
    return status;
}

TEST(HintSearch, FindsAWayOnAndTheWholeRunReplaysToAPass) {
    static Played p;
    play(TWO_FLOORS, {{engine::ACTION_RIGHT, 30}}, p);
    const int length = engine::movie_record_length(p.game);
    solver::HintSearch search(p.game, p.movie.bytes, length);
    ASSERT_EQ(solver::HintStatus::FOUND, search_in_slices(search, solver::HINT_SLICE));
    const solver::HintResult& r = search.result();
    // The search counts from the start of the level: the 30 ticks already played are its starting
    // point, and the ticks of the result include them.
    EXPECT_EQ(30, r.start_ticks);
    EXPECT_GT(r.ticks, r.start_ticks);
    // The run so far comes first, as it was played.
    EXPECT_EQ(0, std::memcmp(p.movie.bytes + engine::MOVIE_FIRST_PAIR, r.record + engine::MOVIE_FIRST_PAIR,
                             length - engine::MOVIE_FIRST_PAIR));
    const Replayed again = replay(TWO_FLOORS, r.record, r.record_length);
    EXPECT_TRUE(again.passed);
    // Equal frames and an equal score show that the record says everything needed; nothing of the
    // search's own state is required to repeat the run.
    EXPECT_EQ(r.ticks, again.frames);
    EXPECT_EQ(r.final_score, again.final_score);
}

// Two searches get the same start, one cut into small steps and one run without a break on a
// worker thread. How the work is divided must not change the way found, the number of states or a
// byte of the record.
TEST(HintSearch, SlicesAndAThreadGiveTheSameResult) {
    static Played p;
    play(TWO_FLOORS, {{engine::ACTION_RIGHT, 12}, {engine::ACTION_NONE, 20}}, p);
    const int length = engine::movie_record_length(p.game);
    auto sliced = std::make_unique<solver::HintSearch>(p.game, p.movie.bytes, length);
    auto threaded = std::make_unique<solver::HintSearch>(p.game, p.movie.bytes, length);
    search_in_slices(*sliced, 37);  // slices that end in the middle of rounds
    std::atomic<bool> cancel{false};
    std::thread worker([&] { threaded->run(cancel); });
    // The worker uses threaded and cancel by reference, and its result may be read only after it
    // has ended.
    worker.join();
    const solver::HintResult& a = sliced->result();
    const solver::HintResult& b = threaded->result();
    ASSERT_EQ(solver::HintStatus::FOUND, a.status);
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.ticks, b.ticks);
    EXPECT_EQ(a.states, b.states);
    ASSERT_EQ(a.record_length, b.record_length);
    EXPECT_EQ(0, std::memcmp(a.record, b.record, a.record_length));
}

// Separates two kinds of failure: NO_WAY when no way remains, NOT_FOUND when the budget ends the
// search first.
TEST(HintSearch, SaysWhenThereIsNoWayOrNoneFound) {
    static Played pit, dead, sealed;
    fall_into_pit(pit);
    ASSERT_EQ(0, pit.game.hero_died);
    fall_into_pit(dead);
    // The same play as the pit, idled on until the hole has closed on him. The limit of 2000 ticks
    // keeps the loop finite if he should survive.
    while (dead.game.hero_died == 0 && dead.frames < 2000) {
        engine::TickReport report;
        engine::step_game(dead.game, engine::ACTION_NONE, report);
        ++dead.frames;
    }
    ASSERT_NE(0, dead.game.hero_died);
    play(SEALED, {{engine::ACTION_RIGHT, 24}}, sealed);
    const struct {
        const char* what;
        const Played& played;
        long budget;
        solver::HintStatus expected;
    } cases[] = {
        {"in a closing hole", pit, solver::HINT_STATES, solver::HintStatus::NO_WAY},
        {"dead", dead, solver::HINT_STATES, solver::HintStatus::NO_WAY},
        {"sealed away, small budget", sealed, 20000, solver::HintStatus::NOT_FOUND},
    };
    for (const auto& c : cases) {
        solver::HintSearch search(c.played.game, c.played.movie.bytes, engine::movie_record_length(c.played.game),
                                  c.budget);
        EXPECT_EQ(c.expected, search_in_slices(search, solver::HINT_SLICE)) << c.what;
        // The budget is a hard upper limit on the states, also for a search that ends early.
        EXPECT_LE(search.result().states, c.budget) << c.what;
    }
}

TEST(HintSearch, CancelLeavesTheSearchUnfinished) {
    static Played p;
    play(TWO_FLOORS, {{engine::ACTION_RIGHT, 30}}, p);
    solver::HintSearch search(p.game, p.movie.bytes, engine::movie_record_length(p.game));
    // The flag is set before the run begins, so the search must look at it before trying its first
    // state: the count stays 0.
    const std::atomic<bool> cancel{true};
    EXPECT_EQ(solver::HintStatus::SEARCHING, search.run(cancel));
    EXPECT_EQ(0, search.result().states);
}

// Chains swept to make room keep every live run pair for pair.
TEST(RunChains, ASweepKeepsTheLiveRunsWhole) {
    solver::RunChains chains(8);
    // One action for 300 ticks. A pair holds at most 255, so it takes two pairs, while the dig
    // below takes one for each of its two actions.
    const solver::MoveRun walk{{engine::ACTION_LEFT, engine::ACTION_NONE}, {300, 0}, 1, 300};
    const solver::MoveRun dig{{engine::ACTION_DIG_LEFT, engine::ACTION_NONE}, {1, 9}, 2, 10};
    int pairs = 0;
    const int32_t shared = chains.append(solver::NO_PAIR, walk, pairs);  // 255 + 45
    const int32_t dead_end = chains.append(shared, dig, pairs);
    const int32_t live = chains.append(shared, walk, pairs);
    // This run continues from dead_end, which keeps the dig's pairs in use. The beginning in
    // shared belongs to both live runs.
    const int32_t other = chains.append(dead_end, walk, pairs);
    uint8_t before[2][64], after[2][64];
    const int live_length = chains.write_pairs(live, before[0], 64);
    const int other_length = chains.write_pairs(other, before[1], 64);
    // Four pairs of two bytes: 255 + 45 and again 255 + 45. The second walk is not merged with the
    // first, or 600 ticks would fit in three pairs.
    ASSERT_EQ(8, live_length);
    // The sweep gets the ends of the live runs and may change them in place, so from here on the
    // runs are read through lasts.
    std::vector<int32_t> lasts{live, other};
    ASSERT_TRUE(chains.make_room(4, lasts));
    ASSERT_EQ(live_length, chains.write_pairs(lasts[0], after[0], 64));
    ASSERT_EQ(other_length, chains.write_pairs(lasts[1], after[1], 64));
    EXPECT_EQ(0, std::memcmp(before[0], after[0], live_length));
    EXPECT_EQ(0, std::memcmp(before[1], after[1], other_length));
    // The room is one pair short, and the call reports that instead of returning a cut run.
    EXPECT_EQ(-1, chains.write_pairs(lasts[1], after[1], other_length - 2)) << "too long for the room given";
}

// Writes only the used length of the record. The stream closes on return, so the file is complete
// before the tool opens it.
std::string write_movie(const ScratchDir& dir, const char* name, const Played& p) {
    const std::string path = dir.file(name);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(p.movie.bytes), engine::movie_record_length(p.game));
    return path;
}

TEST(QxtoolHint, WritesAWholeRunThatTraceReplaysToAPass) {
    ScratchDir dir;
    static Played p;
    play(TWO_FLOORS, {{engine::ACTION_RIGHT, 40}, {engine::ACTION_LEFT, 10}}, p);
    const std::string level = write_level_text(dir, "two.txt", TWO_FLOORS);
    const std::string movie = write_movie(dir, "start.movie", p);
    const std::string out = dir.file("whole.movie");
    // Tick 45 lies inside the movie, 5 ticks into the walk to the left; the remaining 5 must not
    // matter.
    const ToolRun hinted = qxtool("hint --level-file " + level + " --movie " + movie + " --at 45 -o " + out);
    ASSERT_EQ(0, hinted.status);
    ASSERT_EQ(1u, hinted.lines.size());
    EXPECT_EQ(0u, hinted.lines[0].find("at tick 45: found, ")) << hinted.lines[0];
    EXPECT_TRUE(traced_to_a_pass(level, out));
}

TEST(QxtoolHint, SaysWhatItFoundAndRefusesBadRequests) {
    ScratchDir dir;
    static Played p;
    fall_into_pit(p);
    const std::string pit = write_level_text(dir, "pit.txt", PIT_FLOOR);
    const std::string movie = write_movie(dir, "pit.movie", p);
    // Tick 61 is the end of the recorded play, with the hero alive in the hole. Status 1 means a
    // proper search without a way, unlike the 2 of a bad request.
    const ToolRun doomed = qxtool("hint --level-file " + pit + " --movie " + movie + " --at 61");
    EXPECT_EQ(1, doomed.status);
    ASSERT_EQ(1u, doomed.lines.size());
    EXPECT_NE(std::string::npos, doomed.lines[0].find("no way on: every way was tried, proven none")) << doomed.lines[0];

    const struct {
        std::string arguments;
        int status;
    } cases[] = {
        {"hint --level-file " + pit + " --movie " + movie + " --at 9999", 2},  // the movie ends before
        {"hint --level-file " + pit + " --movie " + dir.file("missing.movie") + " --at 1", 2},
        {"hint --level-file " + dir.file("missing.txt") + " --movie " + movie + " --at 1", 2},
        {"hint --level-file " + pit + " --movie " + movie, 2},
        {"hint --level-file " + pit + " --at 1", 2},
        {"hint --level 1 --level-file " + pit + " --movie " + movie + " --at 1", 2},
        {"hint --bench --level 1", 2},
        {"hint --level-file " + pit + " --movie " + movie + " --at -1", 2},
        {"hint --level-file " + pit + " --movie " + movie + " --at 1 --seconds 0", 2},
        {"hint --level-file " + pit + " --movie " + movie + " --at 1 --bogus", 2},
    };
    // Each request has one thing wrong, such as a missing file, a missing option, two levels at
    // once or a value out of range, and each must give status 2.
    for (const auto& c : cases) EXPECT_EQ(c.status, qxtool(c.arguments).status) << c.arguments;
}

}  // namespace
