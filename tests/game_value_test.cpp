// One game as a plain value: snapshots, the future-deciding hash, two games
// side by side, and a tick that never allocates.
#include "engine/game.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/game_tick.h"
#include "engine/level.h"
#include "engine/movie.h"
#include "engine/tiles.h"
#include "support/allocation_count.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// A game with its movie and report, replaying level 0's built-in run or
// playing a list of actions.
struct Player {
    Game game{};
    Movie movie{};
    TickReport report{};

    // An ASSERT that fails in these helpers ends only the helper, not the test that called it. The
    // record has to be unpacked before prepare_level, which works on the game already filled from
    // it.
    void start_level_zero() {
        ASSERT_TRUE(unpack_level_record(game, builtin_level_record.data(), LEVEL_RECORD_BYTES));
        load_movie(movie, builtin_movie_record, BUILTIN_MOVIE_BYTES);
        prepare_level(game, movie, false, 0);
    }
    // The movie is a header alone, zero but for its cycle byte, with no recorded actions behind
    // it. Games started this way are therefore given an explicit action on each frame.
    void start_rows(const char* const rows[15], int cycle) {
        uint8_t record[LEVEL_RECORD_BYTES];
        test_support::pack_rows(rows, record);
        ASSERT_TRUE(unpack_level_record(game, record, LEVEL_RECORD_BYTES));
        uint8_t header[MOVIE_FIRST_PAIR] = {};
        header[MOVIE_CYCLE_OFFSET] = static_cast<uint8_t>(cycle);
        load_movie(movie, header, sizeof header);
        prepare_level(game, movie, false, 0);
    }
    // One frame with the movie's action (or `action` when given); the
    // state's hash afterwards.
    uint64_t frame(int action = -1) {
        // Any negative action asks the movie, so a real action passed in must be zero or more.
        step_game(game, action < 0 ? next_movie_action(game, movie) : action, report);
        return game_hash(game);
    }
    std::vector<uint64_t> frames(int count, int action = -1) {
        std::vector<uint64_t> trace;
        for (int i = 0; i < count; ++i) trace.push_back(frame(action));
        return trace;
    }
};

// A pit with a ladder, a bar and two enemies: digging, falling and chasing.
const char* const busy_field[15] = {
    "000000000000000000000003", "000000000000000000000003", "000000000000000000000003",
    "000000000000000000000003", "000000000000000000000003", "000000000000000000000003",
    "000000000000000000000003", "000000000000000000000003", "000000000000000000000003",
    "000000000000000000000003", "080000000000000000000003", "111111111000111111111113",
    "000000000000000000000003", "0900070000a0000070008003", "111111111111111111111111",
};

TEST(GameValue, RestoredSnapshotReplaysTheSameTrace) {
    Player p;
    p.start_level_zero();
    uint32_t seed = 2026;
    int played = 0;
    for (int round = 0; round < 6; ++round) {
        // The fixed seed and unsigned arithmetic, which wraps at 32 bits, give the same snapshot
        // points on each run. The upper bits are used because the low bits of such a generator
        // repeat quickly; the skip lies between 100 and 599.
        seed = seed * 1103515245u + 12345u;
        const int skip = 100 + static_cast<int>((seed >> 16) % 500);
        p.frames(skip);
        played += skip;
        const Game saved = p.game;
        const std::vector<uint64_t> first = p.frames(200);
        // Only the game is put back. Movie and report stay as the first run left them, so anything
        // in them that steered later frames would make the two traces part.
        p.game = saved;
        EXPECT_EQ(game_hash(saved), game_hash(p.game));
        const std::vector<uint64_t> again = p.frames(200);
        EXPECT_EQ(first, again) << "snapshot after frame " << played;
        played += 200;
    }
    // Six rounds count between 1800 and 4794 frames, so the sum is checked rather than taken for
    // granted. The replayed 200 are not counted.
    EXPECT_GT(played, 2000);
}

TEST(GameValue, HashFollowsWhatDecidesTheFuture) {
    Player p;
    p.start_rows(busy_field, 3);
    p.frames(30, ACTION_DIG_LEFT);
    // The hole timer changed below must belong to a hole that is really open, so the digging has
    // to have worked by now.
    ASSERT_NE(0, p.game.holes[0].timer);
    const Game base = p.game;
    const uint64_t h = game_hash(base);

    struct Change {
        const char* what;
        void (*apply)(Game&);
    } changes[] = {
        {"a grid cell", [](Game& g) { g.play_grid[level_cell(5, 5)] = BRICK; }},
        {"an enemy's position", [](Game& g) { g.actors[1].x += 2; }},
        {"a hole's timer", [](Game& g) { g.holes[0].timer += 1; }},
        {"the tick cycle", [](Game& g) { g.tick_cycle = (g.tick_cycle + 1) % 24; }},
        {"the score", [](Game& g) { g.score += 250; }},
    };
    for (const Change& c : changes) {
        // Each change starts from a fresh copy of the base, so a differing hash is due to that one
        // change.
        Game changed = base;
        c.apply(changed);
        EXPECT_NE(h, game_hash(changed)) << c.what;
    }

    // An enemy's animation frame is only drawn: the future is the same.
    Game animated = base;
    animated.actors[1].anim = static_cast<uint8_t>((animated.actors[1].anim + 5) % 24);
    EXPECT_EQ(h, game_hash(animated));
    Player a, b;
    a.game = base;
    b.game = animated;
    // Equal hashes alone would only show that the field is left out. Running both games for 300
    // frames shows that leaving it out is right.
    EXPECT_EQ(a.frames(300, ACTION_RIGHT), b.frames(300, ACTION_RIGHT));
}

// Two games in one process, ticked in turn or on two threads, give the traces
// they give alone.
TEST(GameValue, TwoGamesSideBySide) {
    auto alone_zero = [] {
        Player p;
        p.start_level_zero();
        return p.frames(3000);
    };
    auto alone_busy = [] {
        Player p;
        p.start_rows(busy_field, 11);
        std::vector<uint64_t> trace;
        // Each action is held for 37 frames: frames 0 to 36 play action 0, frames 37 to 73 action
        // 1, and so on round the list.
        for (int i = 0; i < 3000; ++i) trace.push_back(p.frame((i / 37) % ACTION_COUNT));
        return trace;
    };
    const std::vector<uint64_t> zero = alone_zero();
    const std::vector<uint64_t> busy = alone_busy();

    Player a, b;
    a.start_level_zero();
    b.start_rows(busy_field, 11);
    std::vector<uint64_t> ta, tb;
    // Ticking in turn would expose state kept outside Player, since each game would then find what
    // the other left there.
    for (int i = 0; i < 3000; ++i) {
        ta.push_back(a.frame());
        tb.push_back(b.frame((i / 37) % ACTION_COUNT));
    }
    EXPECT_EQ(zero, ta);
    EXPECT_EQ(busy, tb);

    std::vector<uint64_t> threaded_zero, threaded_busy;
    // Each thread writes one vector of its own, and both are read only after the joins, so no lock
    // is needed.
    std::thread first([&] { threaded_zero = alone_zero(); });
    std::thread second([&] { threaded_busy = alone_busy(); });
    first.join();
    second.join();
    EXPECT_EQ(zero, threaded_zero);
    EXPECT_EQ(busy, threaded_busy);
}

TEST(GameValue, FramesNeverAllocate) {
    Player p;
    p.start_level_zero();
    // Counted from here, so what the setup allocates does not matter.
    const long before = test_support::allocations_made();
    for (int i = 0; i < 4392 && p.game.level_passed == 0; ++i) {
        // Stepped directly and not through frames(), whose growing vector would itself allocate.
        // The copies out and back put snapshots under the same rule.
        step_game(p.game, next_movie_action(p.game, p.movie), p.report);
        const Game snapshot = p.game;
        p.game = snapshot;
    }
    EXPECT_EQ(before, test_support::allocations_made());
    // Shows that the loop ended by passing the level, not by running into its frame limit, so the
    // count covers the whole run.
    EXPECT_NE(0, p.game.level_passed);
}

}  // namespace
