// Random levels and random actions: the engine never leaves its tables.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/enemies.h"
#include "engine/holes.h"
#include "engine/objects.h"
#include "engine/tiles.h"
#include "frame/game_changes.h"
#include "frame/play_sprites.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace test_support;

namespace {

// An xorshift generator, so a seed fixes the whole sequence on every platform. Zero maps to itself
// and would give only zeros, so a seed must be nonzero.
struct Random {
    uint32_t state;
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Needs n above zero. Taking the remainder unsigned keeps the result within 0 to n - 1 even
    // when the top bit of the draw is set.
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

// One kind of level to generate; what only labels failure messages.
struct Shape {
    const char* what;
    bool full_top_row;
    bool hero;
    int enemies;
};

class RandomPlay : public EngineTest {
protected:
    // A level of any codes (weighted towards playable ones), with the given
    // number of enemy starts and, if asked, one hero start.
    void make_level(Random& rng, const Shape& shape, uint8_t record[LEVEL_RECORD_BYTES]) {
        // Sixteen entries, matching below(16): a repeated code is proportionally likelier, so
        // EMPTY has 4 chances in 16. One cell in ten skips this table and takes any code from 0 to
        // 15.
        static const uint8_t common[] = {EMPTY, EMPTY, EMPTY, EMPTY, BRICK, BRICK, BRICK, LADDER, LADDER, BAR,
                                         SOLID, TRAP_BRICK, OBJECT, ESCAPE_LADDER, HIDDEN_ENEMY, FLASHING_OBJECT};
        uint8_t codes[LEVEL_ROWS][LEVEL_COLUMNS];
        for (auto& row : codes) {
            for (uint8_t& code : row) code = rng.below(10) == 0 ? static_cast<uint8_t>(rng.below(16)) : common[rng.below(16)];
        }
        // Starts drawn by chance are wiped here, so those placed below are the only ones.
        for (auto& row : codes) {
            for (uint8_t& code : row) {
                if (code == ENEMY_START || code == HERO_START) code = EMPTY;
            }
        }
        if (shape.full_top_row) {
            for (uint8_t& code : codes[0]) code = code == EMPTY ? uint8_t{BRICK} : code;
        }
        // Starts land in rows 1 to 14, never in the top row. Two draws may hit the same cell and
        // the hero is placed last, so enemies is an upper bound on the starts that remain.
        for (int k = 0; k < shape.enemies; ++k) codes[1 + rng.below(14)][rng.below(24)] = ENEMY_START;
        if (shape.hero) codes[1 + rng.below(14)][rng.below(24)] = HERO_START;
        for (int r = 0; r < LEVEL_ROWS; ++r) {
            // Two cells share a byte with the even column in the high half: codes 3 and 1 give
            // 0x31. A row therefore takes 12 bytes.
            for (int k = 0; k < 12; ++k) record[12 * r + k] = static_cast<uint8_t>(codes[r][2 * k] << 4 | codes[r][2 * k + 1]);
        }
    }

    void start(const uint8_t record[LEVEL_RECORD_BYTES], int cycle) {
        ASSERT_TRUE(unpack_level_record(game, record, LEVEL_RECORD_BYTES));
        uint8_t header[MOVIE_FIRST_PAIR] = {};
        header[MOVIE_CYCLE_OFFSET] = static_cast<uint8_t>(cycle);
        load_movie(movie, header, sizeof header);
        prepare_level(game, movie, false, 0);
        frame::give_level_sprites(game);
    }

    // Every enemy's bit is in its own cell and nowhere else; everyone is on the screen.
    static void expect_consistent(const char* what, long tick) {
        // The count is checked first because the loops below use it as their bound into actors.
        ASSERT_GE(enemy_count, 0) << what << " tick " << tick;
        ASSERT_LE(enemy_count, MAX_ACTORS - 1) << what << " tick " << tick;
        for (int k = 0; k <= enemy_count; ++k) {
            const Actor& a = actors[k];
            ASSERT_TRUE(a.x >= 8 && a.x <= 608 && a.y >= 36 && a.y <= 420) << what << " tick " << tick << " actor " << k;
        }
        for (int k = 1; k <= enemy_count; ++k) {
            const Actor& e = actors[k];
            int seen = 0;
            // Counts cells, not bits, so a stale copy left behind by a move gives 2 and a lost one
            // gives 0.
            for (int i = 0; i < GRID_CELLS; ++i) seen += (actor_map[i] & e.map_bit) != 0;
            ASSERT_EQ(1, seen) << what << " tick " << tick << " enemy " << k;
            ASSERT_TRUE(actor_map[cell_of(e.x, e.y)] & e.map_bit) << what << " tick " << tick << " enemy " << k;
        }
        for (const HoleRecord& hole : holes) ASSERT_TRUE(hole.timer >= -1 && hole.timer < HOLE_CLOSES);
    }

    // Plays `ticks` frames of random actions, restarting the level after a
    // pass or a death as level play does. Returns a digest of the end state.
    uint32_t play(const Shape& shape, uint32_t seed, long ticks) {
        // Level, cycle and actions all draw from this one generator, so adding or reordering a
        // draw changes everything after it.
        Random rng{seed};
        uint8_t record[LEVEL_RECORD_BYTES];
        make_level(rng, shape, record);
        frame::free_all_sprites();
        actors[HERO].x = actors[HERO].y = 0;  // no place kept from an earlier level
        start(record, rng.below(24));
        int action = 0;
        for (long tick = 0; tick < ticks; ++tick) {
            // An action is held for eight ticks on average, long enough to get somewhere.
            if (rng.below(8) == 0) action = rng.below(7);
            step_game(game, action, report);
            frame::show_changes(game, report);
            frame::update_play_sprites(game);
            expect_consistent(shape.what, tick);
            // A failed ASSERT returns only from the function containing it, so the loop has to
            // stop itself.
            if (::testing::Test::HasFatalFailure()) return 0;
            if (level_passed != 0 || hero_died != 0) {
                frame::release_play_sprites();
                restore_level_grid(game);
                frame::free_all_sprites();
                start(record, rng.below(24));
            }
        }
        // Folds the grid and positions in FNV-1a style. With y at most 420, x * 1000 + y is
        // distinct for each place: (48, 36) gives 48036.
        uint32_t digest = 2166136261u;
        for (uint8_t code : play_grid) digest = (digest ^ code) * 16777619u;
        for (int k = 0; k <= enemy_count; ++k) digest = (digest ^ static_cast<uint32_t>(actors[k].x * 1000 + actors[k].y)) * 16777619u;
        return digest;
    }
};

TEST_F(RandomPlay, NeverLeavesItsTables) {
    const Shape shapes[] = {
        {"six enemies", false, true, 6},
        {"full top row", true, true, 5},
        {"no hero", false, false, 3},
        {"seven enemy starts, full top row, no hero", true, false, 7},
    };
    for (const Shape& shape : shapes) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            // The odd multiplier spreads small seeds over 32 bits, wrapping: seed 2 becomes
            // 1013904226. None of the four becomes zero.
            play(shape, seed * 2654435761u, 12000);
            if (HasFatalFailure()) return;
        }
    }
}

// The second run starts on the globals the first one left, so state surviving a restart would show
// up as a different digest.
TEST_F(RandomPlay, SameRunSameResult) {
    const Shape shape{"six enemies", false, true, 6};
    const uint32_t first = play(shape, 99, 8000);
    const uint32_t second = play(shape, 99, 8000);
    EXPECT_EQ(first, second);
}

}  // namespace
