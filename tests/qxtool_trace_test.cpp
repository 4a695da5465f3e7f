// qxtool trace and verify, run as the tool itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "archive/level_archive.h"
#include "engine/level.h"
#include "engine/movie.h"
#include "support/scratch_dir.h"
#include "support/tool_run.h"

using namespace test_support;

namespace {

// Splits a trace line at white space and turns each word into a number. The word at index 8, the
// place of GRID, is read as hexadecimal and the others as decimal, so "10" gives 16 there and 10
// elsewhere. A word that is no number makes std::stol throw, which fails the test.
std::vector<long> numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<long> out;
    std::string word;
    for (int i = 0; in >> word; ++i) out.push_back(i == 8 ? std::stol(word, nullptr, 16) : std::stol(word));
    return out;
}

// Fields of a trace line.
enum { N, CYCLE, SCORE, OBJECTS, BONUS, PASSED, DIED, PENALTY, GRID, HX, HY, HFLAGS, ENEMIES };

TEST(QxtoolTrace, BuiltInLevelPassesOnTick4392) {
    const ToolRun run = qxtool("trace --level 0");
    ASSERT_EQ(0, run.status);
    ASSERT_EQ(4392u, run.lines.size());
    const std::vector<long> last = numbers(run.lines.back());
    // Indexes up to ENEMIES are read below, so a shorter line has to stop the test here.
    ASSERT_GE(last.size(), 13u);
    EXPECT_EQ(4392, last[N]);
    EXPECT_EQ(20750, last[SCORE]);
    EXPECT_EQ(0, last[OBJECTS]);
    EXPECT_EQ(27, last[BONUS]);
    EXPECT_EQ(1, last[PASSED]);
    EXPECT_EQ(0, last[DIED]);
    EXPECT_EQ(0, last[PENALTY]);
    EXPECT_EQ(320, last[HX]);
    EXPECT_EQ(60, last[HY]);
    // Thirteen fixed fields, then three for each enemy: a line with two enemies has 13 + 3 * 2 =
    // 19 numbers.
    EXPECT_EQ(13u + 3u * static_cast<size_t>(last[ENEMIES]), last.size());
    // The number in last has lost its leading zeros, so the field is taken again as text: after
    // the loop, grid holds word 8, the last one read.
    std::istringstream fields(run.lines.back());
    std::string grid;
    for (int i = 0; i <= GRID; ++i) fields >> grid;
    EXPECT_EQ(8u, grid.size());
    EXPECT_EQ(std::string::npos, grid.find_first_not_of("0123456789abcdef"));

    const std::vector<long> first = numbers(run.lines.front());
    EXPECT_EQ(1, first[N]);
    EXPECT_EQ(2, first[CYCLE]);  // the movie starts at 1; the first tick advances it
    EXPECT_EQ(246, first[HX]);
}

TEST(QxtoolTrace, ActionsCycleAndMaxTicks) {
    ScratchDir dir;
    // Ten actions, split by blanks, a tab and line ends alike. The three leading zeros are the
    // waiting frames, which leaves 4 4 3 4 4 4 4 and so seven lines.
    write_file(dir.file("actions"), "0 0\n0 4 4\n3\t4 4 4 4\n");
    ToolRun run = qxtool("trace --actions " + dir.file("actions") + " --cycle 23");
    ASSERT_EQ(0, run.status);
    ASSERT_EQ(7u, run.lines.size());  // the waiting frames print nothing
    // From a start at 23 the first tick wraps the cycle to 0; BadArguments shows that 24 is
    // refused as a start.
    EXPECT_EQ(0, numbers(run.lines[0])[CYCLE]);
    EXPECT_EQ(250, numbers(run.lines[0])[HX]);
    EXPECT_EQ(250, numbers(run.lines[2])[HX]);

    run = qxtool("trace --actions " + dir.file("actions") + " --max-ticks 2");
    EXPECT_EQ(2u, run.lines.size());

    // The 7 is refused as an action. The file is at fault here, not the command line, hence status
    // 1 and not 2.
    write_file(dir.file("bad"), "0 4 7");
    EXPECT_EQ(1, qxtool("trace --actions " + dir.file("bad")).status);
}

TEST(QxtoolTrace, RawMovieFile) {
    ScratchDir dir;
    // The built-in movie cut after its first two pairs (102 + 16 ticks).
    write_file(dir.file("movie"), std::string(reinterpret_cast<const char*>(engine::builtin_movie_record), 25));
    const ToolRun run = qxtool("trace --movie " + dir.file("movie"));
    ASSERT_EQ(0, run.status);
    EXPECT_EQ(118u, run.lines.size());
    // The built-in run stopped at 102 + 16 = 118 ticks must print the same lines, field by field.
    const ToolRun full = qxtool("trace --level 0 --max-ticks 118");
    EXPECT_EQ(full.lines, run.lines);
}

TEST(QxtoolTrace, LevelTextWithTheLevelsMovie) {
    ScratchDir dir;
    write_file(dir.file("level0.txt"),
               "# the built-in level\n"
               "044444070006600070444440\n3000001a0006600011000003\n304440000906608080844403\n"
               "310001111112211111100013\n300000011111111110000003\n3100000b1111111170000013\n"
               "30007000b111111b00070003\n3111a00000111100000a1113\n300000000001100000000003\n"
               "307000044400004440007003\n311111100031130001111113\n311111100311113001111113\n"
               "300000003111111300000003\n300000031111111130000003\n300070311111111113070003\n");
    // No movie is named, so the level's own has to be found. Equal lines show that the text gives
    // the same play as the built-in record.
    const ToolRun run = qxtool("trace --level-file " + dir.file("level0.txt") + " --max-ticks 600");
    ASSERT_EQ(0, run.status);
    EXPECT_EQ(qxtool("trace --level 0 --max-ticks 600").lines, run.lines);

    // One row, where the full text above has fifteen.
    write_file(dir.file("short.txt"), "044444070006600070444440\n");
    EXPECT_EQ(1, qxtool("trace --level-file " + dir.file("short.txt")).status);
}

// Status 2 answers a command line that is wrong in itself, such as an option without its value or
// a cycle of 24; status 1 answers a file that cannot be used.
TEST(QxtoolTrace, BadArguments) {
    EXPECT_EQ(2, qxtool("trace --level").status);
    EXPECT_EQ(2, qxtool("trace --cycle 24 --actions x").status);
    EXPECT_EQ(2, qxtool("trace --frobnicate 1").status);
    EXPECT_EQ(1, qxtool("trace --movie /nonexistent/movie").status);
    EXPECT_EQ(1, qxtool("trace --level 3 --archive /nonexistent/levels.qxl").status);
}

TEST(QxtoolVerify, StoredMoviesMustReproduceTheirBest) {
    ScratchInstall install;
    const std::string path = install.dir().file("levels.qxl");
    // The length is passed because the text holds zero bytes: without it the string would end
    // after QRMX, at four bytes instead of eight.
    write_file(path, std::string("QRMX\0\0\0\0", 8));
    // Serves the writes made in this process; the tool is a process of its own and gets the path
    // through --archive.
    archive::set_archive_path(path.c_str());
    // Level 1 is level 0 with its movie; level 2 has no movie.
    ASSERT_EQ(archive::WRITE_DONE,
              archive::archive_write_record(0, engine::builtin_level_record.data(), engine::LEVEL_RECORD_BYTES));
    ASSERT_EQ(archive::WRITE_DONE,
              archive::archive_write_record(1, engine::builtin_movie_record, engine::BUILTIN_MOVIE_BYTES));
    ASSERT_EQ(archive::WRITE_DONE,
              archive::archive_write_record(2, engine::builtin_level_record.data(), engine::LEVEL_RECORD_BYTES));
    ToolRun run = qxtool("verify --archive " + path);
    EXPECT_EQ(0, run.status);
    ASSERT_EQ(4u, run.lines.size());
    EXPECT_NE(std::string::npos, run.lines[1].find("level 1: best 43450")) << run.lines[1];
    EXPECT_NE(std::string::npos, run.lines[2].find("level 2: no movie")) << run.lines[2];

    const ToolRun trace = qxtool("trace --level 1 --archive " + path);
    EXPECT_EQ(4392u, trace.lines.size());

    // A best the run does not reach.
    uint8_t movie[engine::BUILTIN_MOVIE_BYTES];
    std::memcpy(movie, engine::builtin_movie_record, sizeof movie);
    // The moves stay as they were, so the run still plays to its end and verify has to fail on the
    // stored best alone.
    movie[0] += 1;
    ASSERT_EQ(archive::WRITE_DONE, archive::archive_write_record(1, movie, sizeof movie));
    run = qxtool("verify --archive " + path);
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(1, qxtool("verify --archive " + install.dir().file("missing.qxl")).status);
}

}  // namespace
