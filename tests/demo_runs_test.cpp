// The shipped demonstration runs in attract mode: they fill in for levels
// without a run of their own, only on the very level they were made for, and
// never count as a pass for the player.
#include "archive/demo_runs.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/best_scores.h"
#include "archive/level_archive.h"
#include "engine/movie.h"
#include "flow/attract.h"
#include "flow/play.h"
#include "frame/frame_state.h"
#include "frame/shown_game.h"
#include "support/engine_fixture.h"
#include "support/game_session.h"
#include "support/scratch_dir.h"

using namespace test_support;

namespace {

std::vector<uint8_t> level_record(const LevelRows& rows) {
    std::vector<uint8_t> record(engine::LEVEL_RECORD_BYTES);
    pack_rows(rows.data(), record.data());
    return record;
}

class DemoRunsTest : public GameSession {
protected:
    void TearDown() override {
        archive::set_demo_archive_path("");
        GameSession::TearDown();
    }

    // The demonstration archive: `levels` in order, and runs for the levels
    // `runs` names (level 1 first).
    void write_demo_archive(const std::vector<LevelRows>& levels, const std::vector<bool>& runs) {
        write_file(demo_path(), std::string("QRMX\0\0\0\0", 8));
        archive::set_archive_path(demo_path().c_str());
        for (int n = 0; n < static_cast<int>(levels.size()); ++n) {
            const std::vector<uint8_t> level = level_record(levels[n]);
            ASSERT_EQ(0, archive::archive_write_record(2 * n, level.data(), engine::LEVEL_RECORD_BYTES));
            if (!runs[n]) continue;
            const std::vector<uint8_t> run = walk_run();
            ASSERT_EQ(0, archive::archive_write_record(2 * n + 1, run.data(), static_cast<int>(run.size())));
        }
        archive::set_archive_path(archive_path().c_str());
        archive::set_demo_archive_path(demo_path().c_str());
    }
    std::string demo_path() const { return install.dir().file("demo.qxl"); }

    static bool in_attract() { return in_mode(frame::MODE_ATTRACT); }
};

TEST_F(DemoRunsTest, AttractModeShowsShippedRunsWhereALevelHasNoneOfItsOwn) {
    add_level(1, WALK_LEVEL);
    add_level(2, WALK_LEVEL);
    add_level(3, DEATH_LEVEL);  // the shipped level 3 is another level
    add_movie(2, idle_movie(222));
    write_demo_archive({WALK_LEVEL, WALK_LEVEL, WALK_LEVEL}, {true, true, true});
    start();

    press(SDLK_F8);
    ASSERT_EQ(1, shown().level);
    frame();
    EXPECT_EQ("LEVEL 0001       BEST 29950  QUARRIMOX         BONUS 10000   SCORE 00000", status_line());

    // The shipped run passes its level on its last tick, and the level's own
    // run follows on level 2.
    int frames_run = 1;
    while (shown().level == 1 && frames_run < 1000) {
        frame();
        ++frames_run;
    }
    EXPECT_EQ(WALK_RUN_TICKS, frames_run);
    ASSERT_EQ(2, shown().level);
    frame();
    EXPECT_EQ("LEVEL 0002       BEST 00222  DEMO              BONUS 10000   SCORE 00000", status_line());

    // Level 3 is not the level its shipped run was made for: back to level 0.
    press(SDLK_F8);
    EXPECT_EQ(0, shown().level);
    EXPECT_TRUE(in_attract());

    // The shipped run solved nothing: F1 starts at level 1, which still has no run.
    press(SDLK_F1);
    EXPECT_EQ(1, shown().level);
    EXPECT_TRUE(shown().live_play);
    EXPECT_EQ(0, shown().game.best_score);
    EXPECT_EQ("", read_record(1));
    EXPECT_EQ(1, archive::first_unsolved_level());
}

TEST_F(DemoRunsTest, ADemonstrationArchiveThatCannotBeUsedShipsNoRuns) {
    add_level(1, WALK_LEVEL);
    const struct {
        const char* name;
        std::string content;  // of demo.qxl; empty: no file at all
    } cases[] = {
        {"missing", ""},
        {"not an archive", "this is no archive"},
        {"an index beyond the end", std::string("QRMX\0\0\0\x09", 8) + std::string(20, '\xff')},
    };
    for (const auto& c : cases) {
        std::remove(demo_path().c_str());
        if (!c.content.empty()) write_file(demo_path(), c.content);
        archive::set_demo_archive_path(demo_path().c_str());
        uint8_t run[engine::MOVIE_BUFFER_BYTES];
        EXPECT_EQ(0, archive::read_demonstration_run(archive::LevelPack{}, 1, run, sizeof run)) << c.name;
        EXPECT_FALSE(archive::has_demonstration_run(archive::LevelPack{}, 1)) << c.name;
        // Level 0's run is built in.
        EXPECT_EQ(engine::BUILTIN_MOVIE_BYTES, archive::read_demonstration_run(archive::LevelPack{}, 0, run, sizeof run)) << c.name;
    }
}

}  // namespace
