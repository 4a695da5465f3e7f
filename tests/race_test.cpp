// The first stage of a staged search: a race to the flashing object, taken
// before any other, whose quickest states become the roots of the next
// stage; and the walk that guides it through bricks.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/game_tick.h"
#include "engine/level.h"
#include "engine/movie.h"
#include "engine/tiles.h"
#include "solver/beam_search.h"
#include "solver/moves.h"
#include "solver/race_seeds.h"
#include "solver/walk.h"
#include "support/engine_fixture.h"

using namespace test_support;

namespace {

// The ordinary object lies on the floor between the hero and the flashing
// object; the way over it is the ladder and the bar above.
const char* const OBJECT_IN_THE_WAY[15] = {
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "000000000000000000000006", "000344440000000000000006",
    "000300000000000000000006", "090300700b00000000000006", "222222222222222222222222",
};

// A mass of bricks under the hero, on solid rock.
const char* const BRICK_MASS[15] = {
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "000000000000000000000006", "000000000900000000000006",
    "111111111111111111111111", "111111111111111111111111", "222222222222222222222222",
};

void start(const char* const rows[15], engine::Game& game) {
    using namespace engine;
    uint8_t level[LEVEL_RECORD_BYTES];
    pack_rows(rows, level);
    game = Game{};
    ASSERT_TRUE(unpack_level_record(game, level, LEVEL_RECORD_BYTES));
    uint8_t header[MOVIE_FIRST_PAIR];
    write_movie_header(header, MovieHeader{0, "", 0});
    static Movie movie;
    load_movie(movie, header, sizeof header);
    prepare_level(game, movie, false, 0);
}

// The seed's run replayed from the level's start, to its end.
void replay(const char* const rows[15], const solver::Seed& seed, engine::Game& game) {
    using namespace engine;
    uint8_t level[LEVEL_RECORD_BYTES];
    pack_rows(rows, level);
    game = Game{};
    ASSERT_TRUE(unpack_level_record(game, level, LEVEL_RECORD_BYTES));
    static Movie movie;
    load_movie(movie, seed.record, seed.length);
    prepare_level(game, movie, false, 0);
    TickReport report;
    for (int frame = 0; frame < seed.ticks && !movie_exhausted(game, movie); ++frame) {
        step_game(game, next_movie_action(game, movie), report);
    }
}

TEST(Race, TakesTheFlashingObjectFirstAndEachSeedReplaysToItsState) {
    using namespace engine;
    static Game root;
    start(OBJECT_IN_THE_WAY, root);
    ASSERT_NE(NO_CELL, root.flash_cell);
    const int objects = root.objects_left;
    constexpr int WIDTH = 256;
    const solver::GuideSettings race_guide{0, true, false, true, solver::BrickBeside::EXACT};
    const auto race = std::make_unique<solver::BeamSearch>(
        root, 0, 0, solver::BeamSetting{WIDTH, race_guide, true, 0, 1000, solver::Goal::FLASH}, 1000,
        solver::RUN_PAIR_LIMIT, 16);
    uint8_t header[MOVIE_FIRST_PAIR];
    write_movie_header(header, MovieHeader{0, "", 0});
    solver::RaceSeeds seeds(3);
    for (solver::BeamStatus status = solver::BeamStatus::RUNNING;
         status == solver::BeamStatus::RUNNING || status == solver::BeamStatus::REACHED;) {
        status = race->advance(4096);
        if (status == solver::BeamStatus::REACHED) seeds.offer(*race, header);
        ASSERT_NE(solver::BeamStatus::PASSED, status);
    }
    ASSERT_FALSE(seeds.seeds().empty());
    int last_ticks = 0;
    for (const solver::Seed& seed : seeds.seeds()) {
        EXPECT_LE(last_ticks, seed.ticks);  // quickest first
        last_ticks = seed.ticks;
        // The flashing object's price, so taken first: the one in the way is still there.
        EXPECT_EQ(8000, seed.game.score);
        EXPECT_EQ(objects - 1, seed.game.objects_left);
        static Game again;
        replay(OBJECT_IN_THE_WAY, seed, again);
        EXPECT_EQ(seed.game.actors[HERO].x, again.actors[HERO].x);
        EXPECT_EQ(seed.game.actors[HERO].y, again.actors[HERO].y);
        EXPECT_EQ(seed.game.score, again.score);
        EXPECT_EQ(0, std::memcmp(seed.game.play_grid, again.play_grid, sizeof again.play_grid));
    }
}

// Down in a hole, the hero digs only beside him into a hole already there;
// the brick beside him is dug from the row above, before he drops in.
TEST(Walk, ABrickBesideTheHeroInAHoleIsNoWayDownByTheExactRule) {
    using namespace engine;
    const struct {
        const char* name;
        bool in_hole;      // the hero stands in a dug hole in the first brick row
        bool hole_beside;  // and the brick left of him is dug out too
        bool reachable;    // the brick left of the one under him, in the second row
    } cases[] = {
        {"on top of the bricks", false, false, true},  // two holes side by side, then down
        {"in a hole with bricks beside", true, false, false},
        {"in a hole beside another", true, true, true},
    };
    for (const auto& c : cases) {
        static Game g;
        start(BRICK_MASS, g);
        const int top = solver::hero_cell(g);
        int hero = top;
        if (c.in_hole) {
            hero = top + GRID_COLUMNS;
            g.play_grid[hero] = HOLE;
            const Position p = cell_position(hero);
            g.actors[HERO].x = p.x;
            g.actors[HERO].y = p.y;
        }
        if (c.hole_beside) g.play_grid[hero - 1] = HOLE;
        bool targets[GRID_CELLS] = {};
        targets[top + 2 * GRID_COLUMNS - 1] = true;
        EXPECT_EQ(c.reachable, solver::steps_to_nearest(g, targets, solver::BrickBeside::EXACT) != solver::UNREACHABLE)
            << c.name;
    }
}

}  // namespace
