// The shipped level pack and the qxtool commands that build and read it.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/level_archive.h"
#include "archive/level_text.h"
#include "archive/level_validation.h"
#include "engine/level_record.h"
#include "engine/movie.h"
#include "support/game_session.h"
#include "support/scratch_dir.h"

using namespace test_support;

namespace {

const std::string LEVEL_DIR = std::string(QUARRIMOX_SOURCE_DIR) + "/assets/levels";
const std::string QXTOOL = std::string(QUARRIMOX_BINARY_DIR) + "/qxtool";

std::vector<std::string> level_files(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) names.push_back(name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Runs qxtool in the scratch directory; its exit status, standard output in *out.
int qxtool(const ScratchDir& dir, const std::string& args, std::string* out = nullptr) {
    const std::string command = "cd '" + dir.path() + "' && '" + QXTOOL + "' " + args + " > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    if (out) *out = read_file(dir.file("out.txt"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void use_archive(const ScratchDir& dir) {
    archive::set_archive_path(dir.file("levels.qxl").c_str());
}

constexpr size_t SHIPPED_LEVELS = 50;

TEST(LevelPack, EveryShippedLevelPacksInNameOrderAndPassesValidation) {
    const std::vector<std::string> names = level_files(LEVEL_DIR);
    ASSERT_EQ(SHIPPED_LEVELS, names.size());
    ScratchDir dir;
    ASSERT_EQ(0, qxtool(dir, "pack '" + LEVEL_DIR + "' -o levels.qxl")) << read_file(dir.file("err.txt"));
    use_archive(dir);
    for (size_t i = 0; i < names.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        uint8_t packed[180];
        ASSERT_EQ(180, archive::archive_read_record(2 * (level - 1), packed, sizeof packed)) << names[i];
        uint8_t expected[180];
        char error[archive::LEVEL_TEXT_ERROR_CAPACITY];
        ASSERT_TRUE(archive::read_level_file((LEVEL_DIR + "/" + names[i]).c_str(), expected, error)) << error;
        EXPECT_EQ(0, std::memcmp(expected, packed, sizeof packed)) << names[i];
        engine::LevelCodes codes;
        engine::unpack_level_codes(packed, codes);
        const char* broken = archive::validate_level(codes);
        EXPECT_EQ(nullptr, broken) << names[i] << ": " << broken;
        uint8_t movie[4];
        EXPECT_EQ(0, archive::archive_read_record(2 * level - 1, movie, sizeof movie)) << "no movies are packed";
    }
    uint8_t beyond[180];
    EXPECT_EQ(0, archive::archive_read_record(2 * static_cast<int>(names.size()), beyond, sizeof beyond));
}

// The pack is played in name order, so each file name starts with its level
// number, and each text opens with its title and the idea it is built on.
TEST(LevelPack, EachLevelTextIsNumberedAndOpensWithItsTitleAndIdea) {
    const std::vector<std::string> names = level_files(LEVEL_DIR);
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1) + "-";
        EXPECT_EQ(0u, names[i].rfind(number, 0)) << names[i];
        const std::string text = read_file(LEVEL_DIR + "/" + names[i]);
        const size_t title_end = text.find('\n');
        ASSERT_NE(std::string::npos, title_end) << names[i];
        const size_t idea_end = text.find('\n', title_end + 1);
        ASSERT_NE(std::string::npos, idea_end) << names[i];
        const std::string title = text.substr(0, title_end);
        const std::string idea = text.substr(title_end + 1, idea_end - title_end - 1);
        EXPECT_TRUE(title.size() > 2 && title.rfind("# ", 0) == 0) << names[i] << ": " << title;
        EXPECT_TRUE(idea.size() > 2 && idea.rfind("# ", 0) == 0) << names[i] << ": " << idea;
    }
}

TEST(LevelPack, ExportPrintsTheLevelTextBack) {
    ScratchDir dir;
    ASSERT_EQ(0, qxtool(dir, "pack '" + LEVEL_DIR + "' -o levels.qxl"));
    const std::string name = level_files(LEVEL_DIR).at(4);
    std::string text;
    ASSERT_EQ(0, qxtool(dir, "export 5 --archive levels.qxl", &text));
    uint8_t exported[180];
    uint8_t original[180];
    char error[archive::LEVEL_TEXT_ERROR_CAPACITY];
    ASSERT_TRUE(archive::parse_level_text(text.data(), text.size(), exported, error)) << error << text;
    ASSERT_TRUE(archive::read_level_file((LEVEL_DIR + "/" + name).c_str(), original, error)) << error;
    EXPECT_EQ(0, std::memcmp(original, exported, sizeof exported));
    EXPECT_NE(0, qxtool(dir, "export 99 --archive levels.qxl"));
    EXPECT_NE(0, qxtool(dir, "export 0 --archive levels.qxl"));
}

TEST(LevelPack, ListShowsBestScoresAndHolders) {
    ScratchDir dir;
    ASSERT_EQ(0, qxtool(dir, "pack '" + LEVEL_DIR + "' -o levels.qxl"));
    use_archive(dir);
    // A best of 70000 by "ada" on level 2: score little-endian, then the 16-byte name.
    uint8_t movie[24] = {0x70, 0x11, 0x01, 0x00, 'a', 'd', 'a'};
    ASSERT_EQ(0, archive::archive_write_record(3, movie, sizeof movie));
    std::string listing;
    ASSERT_EQ(0, qxtool(dir, "list --archive levels.qxl", &listing));
    EXPECT_NE(std::string::npos, listing.find("    1           -  (unsolved)\n"));
    EXPECT_NE(std::string::npos, listing.find("    2       70000  ada\n"));
    EXPECT_NE(std::string::npos, listing.find(std::to_string(level_files(LEVEL_DIR).size()) + " levels\n"));
}

// Fifteen rows of empty cells over a floor of bricks, with or without a hero
// standing on the floor.
std::string level_rows(bool with_hero) {
    std::string rows;
    for (int r = 0; r < 15; ++r) {
        std::string row(24, r == 14 ? '1' : '0');
        if (with_hero && r == 13) row[1] = '9';
        rows += row + "\n";
    }
    return rows;
}

TEST(LevelPack, RefusesABrokenLevelAndLeavesTheOldArchive) {
    ScratchDir dir;
    const std::string levels = dir.file("levels");
    ASSERT_EQ(0, std::system(("mkdir '" + levels + "'").c_str()));
    const std::string rows = level_rows(false);
    write_file(levels + "/01-valid.txt", "# valid\n" + level_rows(true));
    write_file(levels + "/02-no-hero.txt", "# no hero\n" + rows);
    write_file(dir.file("levels.qxl"), "old archive");
    ASSERT_NE(0, qxtool(dir, "pack levels -o levels.qxl"));
    EXPECT_NE(std::string::npos, read_file(dir.file("err.txt")).find("02-no-hero.txt: level must have exactly 1 digger"));
    EXPECT_EQ("old archive", read_file(dir.file("levels.qxl")));

    write_file(levels + "/02-no-hero.txt", "# damaged\n" + rows.substr(0, 40));
    ASSERT_NE(0, qxtool(dir, "pack levels -o levels.qxl"));
    EXPECT_NE(std::string::npos, read_file(dir.file("err.txt")).find("02-no-hero.txt: line 3:"));
    EXPECT_EQ("old archive", read_file(dir.file("levels.qxl")));
}

// Folders levels/ (the walk level as 01-walk.txt) and runs/ (empty) in `dir`;
// the walk level's text.
std::string make_walk_pack(const ScratchDir& dir) {
    std::filesystem::create_directory(dir.file("levels"));
    std::filesystem::create_directory(dir.file("runs"));
    std::string walk = "# walk\n";
    for (const char* row : WALK_LEVEL) walk += std::string(row) + "\n";
    write_file(dir.file("levels/01-walk.txt"), walk);
    return walk;
}

// The demonstration archive: two walk levels, a run for the first, and a
// stray run that belongs to no level.
TEST(LevelPack, RunsGoInBesideTheirLevelsAndVerifyWantsOneForEveryLevel) {
    ScratchDir dir;
    write_file(dir.file("levels/02-walk-again.txt"), make_walk_pack(dir));
    const std::string runs = dir.file("runs");
    const std::vector<uint8_t> run = walk_run();
    write_file(runs + "/01.movie", std::string(run.begin(), run.end()));
    write_file(runs + "/07.movie", std::string(run.begin(), run.end()));

    ASSERT_EQ(0, qxtool(dir, "pack levels --runs runs -o demo.qxl")) << read_file(dir.file("err.txt"));
    const std::string notes = read_file(dir.file("err.txt"));
    EXPECT_NE(std::string::npos, notes.find("level 2 has no run")) << notes;
    EXPECT_NE(std::string::npos, notes.find("07.movie belongs to no level of the pack")) << notes;
    archive::set_archive_path(dir.file("demo.qxl").c_str());
    uint8_t packed[engine::MOVIE_BUFFER_BYTES];
    ASSERT_EQ(static_cast<int>(run.size()), archive::archive_read_record(1, packed, sizeof packed));
    EXPECT_EQ(0, std::memcmp(run.data(), packed, run.size()));
    EXPECT_EQ(0, archive::archive_read_record(3, packed, sizeof packed));

    std::string report;
    EXPECT_EQ(0, qxtool(dir, "verify --archive demo.qxl", &report)) << report;
    EXPECT_EQ(1, qxtool(dir, "verify --archive demo.qxl --every-level", &report)) << report;
    EXPECT_NE(std::string::npos, report.find("level 2: no movie  MISSING\n")) << report;

    // A run stored with a score its replay does not make fails as well.
    const std::vector<uint8_t> wrong = walk_run(WALK_RUN_SCORE + 50);
    write_file(runs + "/02.movie", std::string(wrong.begin(), wrong.end()));
    ASSERT_EQ(0, qxtool(dir, "pack levels --runs runs -o demo.qxl"));
    EXPECT_EQ(1, qxtool(dir, "verify --archive demo.qxl --every-level", &report)) << report;
    EXPECT_NE(std::string::npos, report.find("level 2: best 30000, replay passed after 205 ticks, final score 29950  MISMATCH"))
        << report;

    write_file(runs + "/02.movie", std::string(run.begin(), run.end()));
    ASSERT_EQ(0, qxtool(dir, "pack levels --runs runs -o demo.qxl"));
    EXPECT_EQ(0, qxtool(dir, "verify --archive demo.qxl --every-level", &report)) << report;
}

TEST(LevelPack, RefusesARunThatIsNoMovieRecord) {
    ScratchDir dir;
    make_walk_pack(dir);
    const std::string runs = dir.file("runs");
    for (const size_t size : {size_t{0}, size_t{engine::MOVIE_FIRST_PAIR}, size_t{engine::MOVIE_BUFFER_BYTES + 1}}) {
        write_file(runs + "/01.movie", std::string(size, '\x01'));
        EXPECT_EQ(1, qxtool(dir, "pack levels --runs runs -o demo.qxl")) << size;
        EXPECT_NE(std::string::npos, read_file(dir.file("err.txt")).find("01.movie is not a run")) << size;
    }
    EXPECT_EQ(1, qxtool(dir, "pack levels --runs missing -o demo.qxl"));
    EXPECT_NE(std::string::npos, read_file(dir.file("err.txt")).find("cannot open the run folder missing"));
}

}  // namespace
