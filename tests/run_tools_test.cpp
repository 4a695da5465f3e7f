// qxtool difficulty and qxtool polish, run as the tool itself on a small pack.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/level_archive.h"
#include "engine/actor.h"
#include "engine/movie.h"
#include "support/game_session.h"
#include "support/scratch_dir.h"

using namespace test_support;

namespace {

const std::string QXTOOL = std::string(QUARRIMOX_BINARY_DIR) + "/qxtool";

int qxtool(const ScratchDir& dir, const std::string& args, std::string* out = nullptr) {
    const std::string command = "cd '" + dir.path() + "' && '" + QXTOOL + "' " + args + " > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    if (out) *out = read_file(dir.file("out.txt"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the wandering run scores: its record says so, as pack demands.
constexpr uint32_t WANDERING_RUN_SCORE = 29850;

// The walk level's run as a hesitant player makes it: a step back and forth
// and a wait on the way to the ladder, a twitch on the ladder.
std::vector<uint8_t> wandering_walk_run() {
    std::vector<uint8_t> run(engine::MOVIE_FIRST_PAIR, 0);
    for (int i = 0; i < 4; ++i) run[engine::MOVIE_SCORE_OFFSET + i] = static_cast<uint8_t>(WANDERING_RUN_SCORE >> (8 * i));
    for (const auto& [count, action] : std::vector<std::pair<int, int>>{
             {24, engine::ACTION_RIGHT}, {12, engine::ACTION_LEFT}, {12, engine::ACTION_RIGHT},
             {30, engine::ACTION_NONE}, {24, engine::ACTION_RIGHT}, {60, engine::ACTION_UP},
             {6, engine::ACTION_DOWN}, {6, engine::ACTION_UP}, {97, engine::ACTION_UP}}) {
        run.push_back(static_cast<uint8_t>(count));
        run.push_back(static_cast<uint8_t>(action));
    }
    return run;
}

// levels/01-walk.txt, levels/02-walk.txt; runs/01.movie as given, level 2 without one.
void make_pack(const ScratchDir& dir, const std::vector<uint8_t>& run) {
    std::filesystem::create_directory(dir.file("levels"));
    std::filesystem::create_directory(dir.file("runs"));
    std::string walk = "# walk\n";
    for (const char* row : WALK_LEVEL) walk += std::string(row) + "\n";
    write_file(dir.file("levels/01-walk.txt"), walk);
    write_file(dir.file("levels/02-walk.txt"), walk);
    write_file(dir.file("runs/01.movie"), std::string(run.begin(), run.end()));
    ASSERT_EQ(0, qxtool(dir, "pack levels --runs runs -o demo.qxl")) << read_file(dir.file("err.txt"));
}

TEST(RunPolish, CutsTheWanderingAndTheResultStillVerifies) {
    ScratchDir dir;
    make_pack(dir, wandering_walk_run());
    std::string report;
    ASSERT_EQ(0, qxtool(dir, "polish --level 1 --archive demo.qxl -o polished.movie", &report))
        << read_file(dir.file("err.txt"));
    // The straight walk is the solver's own run: nothing of the wandering is left.
    EXPECT_NE(std::string::npos, report.find("ticks 271 -> " + std::to_string(WALK_RUN_TICKS))) << report;
    EXPECT_NE(std::string::npos, report.find("score " + std::to_string(WALK_RUN_SCORE - 100) + " -> " +
                                             std::to_string(WALK_RUN_SCORE)))
        << report;
    EXPECT_NE(std::string::npos, report.find("idle 30 -> 0, reversed 72 -> 0, longest bob 2 -> 0")) << report;

    // The polished run carries its own score: it verifies as the level's run.
    std::filesystem::copy_file(dir.file("polished.movie"), dir.file("runs/01.movie"),
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(0, qxtool(dir, "pack levels --runs runs -o demo.qxl"));
    EXPECT_EQ(0, qxtool(dir, "verify --archive demo.qxl", &report)) << report;
}

TEST(RunPolish, RefusesWhatItCannotPolish) {
    ScratchDir dir;
    make_pack(dir, wandering_walk_run());
    EXPECT_EQ(2, qxtool(dir, "polish --archive demo.qxl"));
    EXPECT_EQ(2, qxtool(dir, "polish --level x --archive demo.qxl"));
    EXPECT_EQ(1, qxtool(dir, "polish --level 2 --archive demo.qxl"));  // no run
    EXPECT_NE(std::string::npos, read_file(dir.file("err.txt")).find("has no run"));

    // A run that stops short of the ladder passes nothing: nothing to polish.
    // Pack would refuse it, so it goes into the archive directly.
    std::vector<uint8_t> short_run = wandering_walk_run();
    short_run.resize(engine::MOVIE_FIRST_PAIR + 4);
    archive::set_archive_path(dir.file("demo.qxl").c_str());
    ASSERT_EQ(archive::WRITE_DONE,
              archive::archive_write_record(1, short_run.data(), static_cast<int>(short_run.size())));
    EXPECT_EQ(1, qxtool(dir, "polish --level 1 --archive demo.qxl -o polished.movie"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("polished.movie")));
}

TEST(RunDifficulty, AWalkWithNoGolemSurvivesAnyTimingAndALevelWithoutARunFails) {
    ScratchDir dir;
    make_pack(dir, wandering_walk_run());
    std::string table;
    EXPECT_EQ(0, qxtool(dir, "difficulty --archive demo.qxl --level 1 --spread 8", &table)) << table;
    EXPECT_NE(std::string::npos, table.find("    1    271      100%        -     0.0          0           0\n")) << table;

    EXPECT_EQ(1, qxtool(dir, "difficulty --archive demo.qxl", &table));
    EXPECT_NE(std::string::npos, table.find("    2  no run that passes\n")) << table;
    EXPECT_EQ(1, qxtool(dir, "difficulty --archive demo.qxl --level 3"));

    for (const char* bad : {"--trials 0", "--spread -1", "--level", "--seed 4"}) {
        EXPECT_EQ(2, qxtool(dir, std::string("difficulty --archive demo.qxl ") + bad)) << bad;
    }
}

// The digger takes the crystal beside him and climbs the ladder to the top
// while a golem walks over from the right: quick hands are away before him.
const LevelRows RACE_LEVEL = {
    "003000000000000000000000", "003000000000000000000000", "003000000000000000000000",
    "003000000000000000000000", "003000000000000000000000", "003000000000000000000000",
    "003000000000000000000000", "003000000000000000000000", "003000000000000000000000",
    "003000000000000000000000", "003000000000000000000000", "003000000000000000000000",
    "003000000000000000000000", "973000008000000000000000", "222222222222222222222222",
};
constexpr int32_t RACE_RUN_SCORE = 29950;

TEST(RunDifficulty, TheScriptedPlayerFollowsTheRouteAndLosesTheRaceWhenHeReactsSlowly) {
    ScratchDir dir;
    make_pack(dir, wandering_walk_run());
    std::string table;
    // He follows the wandering run by where the digger stands, at every start moment.
    EXPECT_EQ(0, qxtool(dir, "difficulty --archive demo.qxl --level 1 --reaction-ms 150-300", &table)) << table;
    EXPECT_NE(std::string::npos, table.find("    1    271    100%         100%     100%\n")) << table;

    std::string race = "# race\n";
    for (const char* row : RACE_LEVEL) race += std::string(row) + "\n";
    write_file(dir.file("levels/02-walk.txt"), race);
    std::vector<uint8_t> run(engine::MOVIE_FIRST_PAIR, 0);
    for (int i = 0; i < 4; ++i) run[engine::MOVIE_SCORE_OFFSET + i] = static_cast<uint8_t>(RACE_RUN_SCORE >> (8 * i));
    for (const int byte : {24, int{engine::ACTION_RIGHT}, 200, int{engine::ACTION_UP}}) run.push_back(static_cast<uint8_t>(byte));
    write_file(dir.file("runs/02.movie"), std::string(run.begin(), run.end()));
    ASSERT_EQ(0, qxtool(dir, "pack levels --runs runs -o demo.qxl")) << read_file(dir.file("err.txt"));
    const struct {
        const char* reaction;
        const char* row;
    } cases[] = {
        {"150-300", "    2    181    100%         100%     100%\n"},
        {"3000-3000", "    2    181      0%           0%       0%\n"},  // the golem is at the ladder first
    };
    for (const auto& c : cases) {
        EXPECT_EQ(0, qxtool(dir, std::string("difficulty --archive demo.qxl --level 2 --reaction-ms ") + c.reaction, &table));
        EXPECT_NE(std::string::npos, table.find(c.row)) << c.reaction << "\n" << table;
    }

    for (const char* bad : {"150", "300-150", "-300", "150-", "a-b", "1-99999", "150-300 --spread 2"}) {
        EXPECT_EQ(2, qxtool(dir, std::string("difficulty --archive demo.qxl --reaction-ms ") + bad)) << bad;
    }
    EXPECT_EQ(2, qxtool(dir, "difficulty --archive demo.qxl --spread 2 --reaction-ms 150-300"));
    EXPECT_NE(std::string::npos, read_file(dir.file("err.txt")).find("--spread and --reaction-ms are two players"));
}

}  // namespace
