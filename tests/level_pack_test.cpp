// The shipped level pack and the qxtool commands that build and read it.
#include <dirent.h>
#include <sys/stat.h>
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

// Both paths are fixed by the build, so the tests find the levels and the tool whatever directory
// they are started from. Commands put them in single quotes in case a path holds spaces.
const std::string LEVEL_DIR = std::string(QUARRIMOX_SOURCE_DIR) + "/assets/levels";
const std::string QXTOOL = std::string(QUARRIMOX_BINARY_DIR) + "/qxtool";

// Returns bare names, without the folder, of the files that end in ".txt". A folder that cannot be
// opened gives an empty list, so a caller that loops over the names has to check their number
// first.
std::vector<std::string> level_files(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            // The length test keeps the subtraction from wrapping round for short names, and also
            // drops a file called just ".txt".
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) names.push_back(name);
        }
        closedir(d);
    }
    // readdir gives names in no fixed order. Levels are numbered by sorted name, so index i in
    // this list is level i + 1.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs qxtool in the scratch directory; its exit status, standard output in *out.
// qxtool's exit status; a run that outlasts ten seconds (blocked on a FIFO)
// is stopped and reads as 124.
int qxtool(const ScratchDir& dir, const std::string& args, std::string* out = nullptr) {
    // The tool runs inside the scratch directory, so relative paths in args refer to it. Its two
    // streams go to out.txt and err.txt there, and every run replaces both: read them before the
    // next call. The arguments are pasted in as they are, so callers quote paths themselves.
    const std::string command =
        "cd '" + dir.path() + "' && timeout 10 '" + QXTOOL + "' " + args + " > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    if (out) *out = read_file(dir.file("out.txt"));
    // A shell ended by a signal has no exit status and reads as -1, which no expected status
    // equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void use_archive(const ScratchDir& dir) {
    // Points the archive functions inside the test program at the file the tool has written, so
    // its records can be read without going through the tool again.
    archive::set_archive_path(dir.file("levels.qxl").c_str());
}

// Change this number when a level is added or removed. Without it, a wrong folder would give an
// empty list and the loop over the levels would pass without checking any.
constexpr size_t SHIPPED_LEVELS = 50;

TEST(LevelPack, EveryShippedLevelPacksInNameOrderAndPassesValidation) {
    const std::vector<std::string> names = level_files(LEVEL_DIR);
    ASSERT_EQ(SHIPPED_LEVELS, names.size());
    ScratchDir dir;
    ASSERT_EQ(0, qxtool(dir, "pack '" + LEVEL_DIR + "' -o levels.qxl")) << read_file(dir.file("err.txt"));
    use_archive(dir);
    for (size_t i = 0; i < names.size(); ++i) {
        // Levels count from 1 and own two records each: level 5 has its layout in record 8 and its
        // movie in record 9.
        const int level = static_cast<int>(i) + 1;
        // A layout is 15 rows of 24 cells with two cells to the byte: 15 * 24 / 2 = 180.
        uint8_t packed[180];
        ASSERT_EQ(180, archive::archive_read_record(2 * (level - 1), packed, sizeof packed)) << names[i];
        uint8_t expected[180];
        char error[archive::LEVEL_TEXT_ERROR_CAPACITY];
        // Reads the same text through the library, so what the tool packed is compared with the
        // source file and not with its own output.
        ASSERT_TRUE(archive::read_level_file((LEVEL_DIR + "/" + names[i]).c_str(), expected, error)) << error;
        EXPECT_EQ(0, std::memcmp(expected, packed, sizeof packed)) << names[i];
        engine::LevelCodes codes;
        engine::unpack_level_codes(packed, codes);
        const char* broken = archive::validate_level(codes);
        // The message is streamed only when the check fails, and then broken is not null.
        EXPECT_EQ(nullptr, broken) << names[i] << ": " << broken;
        uint8_t movie[4];
        EXPECT_EQ(0, archive::archive_read_record(2 * level - 1, movie, sizeof movie)) << "no movies are packed";
    }
    uint8_t beyond[180];
    // With 50 levels the last record is 99, so record 100 must hold nothing; a level packed twice
    // or a stray file would show up here.
    EXPECT_EQ(0, archive::archive_read_record(2 * static_cast<int>(names.size()), beyond, sizeof beyond));
}

// The pack is played in name order, so each file name starts with its level
// number, and each text opens with its title and the idea it is built on.
TEST(LevelPack, EachLevelTextIsNumberedAndOpensWithItsTitleAndIdea) {
    const std::vector<std::string> names = level_files(LEVEL_DIR);
    for (size_t i = 0; i < names.size(); ++i) {
        // Index 0 gives "01-" and index 9 gives "10-". The leading zero matters because names are
        // sorted as text, where "10" would come before "2".
        const std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1) + "-";
        // A match at position 0 is the only one rfind can report when told to start there, so this
        // tests how the name begins.
        EXPECT_EQ(0u, names[i].rfind(number, 0)) << names[i];
        const std::string text = read_file(LEVEL_DIR + "/" + names[i]);
        const size_t title_end = text.find('\n');
        ASSERT_NE(std::string::npos, title_end) << names[i];
        const size_t idea_end = text.find('\n', title_end + 1);
        ASSERT_NE(std::string::npos, idea_end) << names[i];
        const std::string title = text.substr(0, title_end);
        const std::string idea = text.substr(title_end + 1, idea_end - title_end - 1);
        // A length above 2 requires some text after the "# ", so an empty comment line does not
        // pass as a title. The same holds for the idea.
        EXPECT_TRUE(title.size() > 2 && title.rfind("# ", 0) == 0) << names[i] << ": " << title;
        EXPECT_TRUE(idea.size() > 2 && idea.rfind("# ", 0) == 0) << names[i] << ": " << idea;
    }
}

TEST(LevelPack, ExportPrintsTheLevelTextBack) {
    ScratchDir dir;
    ASSERT_EQ(0, qxtool(dir, "pack '" + LEVEL_DIR + "' -o levels.qxl"));
    // Index 4 is the fifth name, which is level 5, the one exported below.
    const std::string name = level_files(LEVEL_DIR).at(4);
    std::string text;
    ASSERT_EQ(0, qxtool(dir, "export 5 --archive levels.qxl", &text));
    uint8_t exported[180];
    uint8_t original[180];
    char error[archive::LEVEL_TEXT_ERROR_CAPACITY];
    // The exported text is parsed and compared as packed bytes. Its comments and spacing may
    // therefore differ from the source file as long as every cell is the same.
    ASSERT_TRUE(archive::parse_level_text(text.data(), text.size(), exported, error)) << error << text;
    ASSERT_TRUE(archive::read_level_file((LEVEL_DIR + "/" + name).c_str(), original, error)) << error;
    EXPECT_EQ(0, std::memcmp(original, exported, sizeof exported));
    // Level 99 lies past the end of the pack and level 0 before its start; both must fail instead
    // of printing some other record.
    EXPECT_NE(0, qxtool(dir, "export 99 --archive levels.qxl"));
    EXPECT_NE(0, qxtool(dir, "export 0 --archive levels.qxl"));
}

TEST(LevelPack, ListShowsBestScoresAndHolders) {
    ScratchDir dir;
    ASSERT_EQ(0, qxtool(dir, "pack '" + LEVEL_DIR + "' -o levels.qxl"));
    use_archive(dir);
    // A best of 70000 by "ada" on level 2: score little-endian, then the 16-byte name.
    uint8_t movie[24] = {0x70, 0x11, 0x01, 0x00, 'a', 'd', 'a'};
    // Record 3 is the movie of level 2. Level 1 has none, so the listing must call it unsolved.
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
        // Row 14 is the floor and the hero stands in row 13, column 1. Every line is 24 cells and
        // a newline, 25 characters, which the cut in the damaged level relies on.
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
    // A good level comes first, so the tool has already accepted one when it meets the broken one.
    // Even then it may not touch the output.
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
    // The folders must exist before files are written into them. The text is returned so that a
    // caller can store the same level again under another name.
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
    // Arguments are worked out before the call, so make_walk_pack has created levels/ by the time
    // write_file opens the second level in it.
    write_file(dir.file("levels/02-walk-again.txt"), make_walk_pack(dir));
    const std::string runs = dir.file("runs");
    const std::vector<uint8_t> run = walk_run();
    // A run is matched to its level by the number in its name: 01 goes with level 1, while 07
    // finds no level in a pack of two. Neither a level without a run nor a stray run stops the
    // packing; both are only noted.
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
    // Without --every-level a missing movie is acceptable and the stored one replays correctly.
    // The option turns the same gap into a failure.
    EXPECT_EQ(0, qxtool(dir, "verify --archive demo.qxl", &report)) << report;
    EXPECT_EQ(1, qxtool(dir, "verify --archive demo.qxl --every-level", &report)) << report;
    EXPECT_NE(std::string::npos, report.find("level 2: no movie  MISSING\n")) << report;

    // A run stored with a score its replay does not make is refused, and the
    // archive stays as it was.
    const std::string packed_bytes = read_file(dir.file("demo.qxl"));
    // The moves are the same, but the stored score is 29950 + 50 = 30000. Packing replays a run
    // and compares the result, so the difference is found.
    const std::vector<uint8_t> wrong = walk_run(WALK_RUN_SCORE + 50);
    write_file(runs + "/02.movie", std::string(wrong.begin(), wrong.end()));
    EXPECT_EQ(1, qxtool(dir, "pack levels --runs runs -o demo.qxl"));
    EXPECT_NE(std::string::npos,
              read_file(dir.file("err.txt"))
                  .find("the run of level 2 stores a best of 30000, but replayed it passes after 205 ticks with 29950"))
        << read_file(dir.file("err.txt"));
    EXPECT_EQ(packed_bytes, read_file(dir.file("demo.qxl")));

    // Both levels have the same layout, so the one good run fits level 2 as well, and the pack
    // then has a movie for every level.
    write_file(runs + "/02.movie", std::string(run.begin(), run.end()));
    ASSERT_EQ(0, qxtool(dir, "pack levels --runs runs -o demo.qxl"));
    EXPECT_EQ(0, qxtool(dir, "verify --archive demo.qxl --every-level", &report)) << report;
}

TEST(LevelPack, RefusesARunThatIsNoMovieRecord) {
    ScratchDir dir;
    make_walk_pack(dir);
    const std::string runs = dir.file("runs");
    struct Case {
        std::string run;
        const char* message;
    };
    // The sizes sit at the edges: no bytes at all, a record that ends exactly where its first pair
    // of moves would begin, and one byte more than the movie buffer holds. In the 300-byte case
    // the score field is 0x07070707, which is the 117901063 in the message.
    const Case cases[] = {
        {"", "01.movie is not a run: it holds no moves"},
        {std::string(engine::MOVIE_FIRST_PAIR, '\x01'), "01.movie is not a run: it holds no moves"},
        {std::string(engine::MOVIE_BUFFER_BYTES + 1, '\x01'), "01.movie is larger than"},
        // Garbage of a movie's size: it replays, but not to a pass with its score.
        {std::string(300, '\x07'), "the run of level 1 stores a best of 117901063, but replayed it does not pass"},
    };
    for (const Case& c : cases) {
        // The same file is written over for each case, so one bad run at a time is in the folder.
        write_file(runs + "/01.movie", c.run);
        EXPECT_EQ(1, qxtool(dir, "pack levels --runs runs -o demo.qxl")) << c.run.size();
        EXPECT_NE(std::string::npos, read_file(dir.file("err.txt")).find(c.message))
            << c.run.size() << ": " << read_file(dir.file("err.txt"));
    }
    EXPECT_EQ(1, qxtool(dir, "pack levels --runs missing -o demo.qxl"));
    EXPECT_NE(std::string::npos, read_file(dir.file("err.txt")).find("cannot open the run folder missing"));
}

// Output goes to a new path or over a regular file, never over a FIFO or a
// device (as root, a replaced /dev/full broke the machine), whatever command
// writes it. The device here is reached through a symbolic link, so that the
// test itself can never replace a real one.
TEST(QxtoolFiles, OutputsThatAreNoRegularFileAreRefusedAndLeftAsTheyAre) {
    ScratchDir dir;
    make_walk_pack(dir);
    ASSERT_EQ(0, mkfifo(dir.file("fifo").c_str(), 0600));
    std::filesystem::create_symlink("/dev/null", dir.file("device"));
    // Supplies the archive that the extract command reads.
    ASSERT_EQ(0, qxtool(dir, "pack levels -o walk.qxl"));
    // Each entry ends where its output path belongs, and the loop appends the target's name. The
    // test makes no walk.png and walk.qxl holds no run, so import-art and extract must look at the
    // output before they complain about their input.
    const char* commands[] = {
        "pack levels -o ",
        "png --level-file levels/01-walk.txt ",
        "solve --level-file levels/01-walk.txt --first --seconds 20 -o ",
        "extract --level 1 --archive walk.qxl -o ",
        "import-art walk.png ",
    };
    struct Target {
        const char* name;
        const char* message;
    };
    const Target targets[] = {{"fifo", "is a FIFO, not a regular file"}, {"device", "is a character device"}};
    for (const char* command : commands) {
        for (const Target& target : targets) {
            EXPECT_NE(0, qxtool(dir, command + std::string(target.name))) << command << target.name;
            EXPECT_NE(std::string::npos, read_file(dir.file("err.txt")).find(target.message))
                << command << target.name << ": " << read_file(dir.file("err.txt"));
        }
        EXPECT_TRUE(std::filesystem::is_fifo(dir.file("fifo"))) << command;
        // Writing a new file and renaming it over the path would leave a regular file here, even
        // if the device behind the link were unharmed.
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("device"))) << command;
    }
    // A new path and a regular file are written as ever.
    EXPECT_EQ(0, qxtool(dir, "pack levels -o new.qxl")) << read_file(dir.file("err.txt"));
    // The second run finds the regular file left by the first and has to replace it without
    // complaint.
    EXPECT_EQ(0, qxtool(dir, "pack levels -o new.qxl")) << read_file(dir.file("err.txt"));
}

// Every input passes the same check: a FIFO is refused at once, never waited on.
TEST(QxtoolFiles, InputsThatAreFifosAreRefusedWithoutWaiting) {
    ScratchDir dir;
    make_walk_pack(dir);
    ASSERT_EQ(0, mkfifo(dir.file("fifo").c_str(), 0600));
    // For the pack command the FIFO stands where a run is expected, so it is met while the folder
    // is being read and not as a path on the command line.
    ASSERT_EQ(0, mkfifo(dir.file("runs/01.movie").c_str(), 0600));
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"trace --movie fifo", "the movie fifo is a FIFO, not a regular file"},
        {"trace --actions fifo", "the action list fifo is a FIFO, not a regular file"},
        {"pack levels --runs runs -o demo.qxl", "01.movie is a FIFO, not a regular file"},
        {"trace --level-file fifo", "is a FIFO, not a regular file"},
        {"list --archive fifo", "cannot be opened"},
    };
    for (const Case& c : cases) {
        // Exactly 1 is wanted: a tool that waited on the FIFO would be stopped after ten seconds
        // and give 124, which also is not zero.
        EXPECT_EQ(1, qxtool(dir, c.args)) << c.args;
        EXPECT_NE(std::string::npos, read_file(dir.file("err.txt")).find(c.message))
            << c.args << ": " << read_file(dir.file("err.txt"));
    }
    // The refused run must end the packing before any archive is written.
    EXPECT_FALSE(file_exists(dir.file("demo.qxl")));
}

// list and verify explain a damaged archive in words and fail, wherever it was cut.
TEST(QxtoolFiles, ListAndVerifyFailOnADamagedArchive) {
    ScratchDir dir;
    ASSERT_EQ(0, qxtool(dir, "pack '" + LEVEL_DIR + "' -o whole.qxl"));
    const std::string whole = read_file(dir.file("whole.qxl"));
    struct Case {
        std::string bytes;
        const char* words;
    };
    // The cuts fall at several depths of the file. The last two cases are no archives from the
    // first byte on: an empty file, and one of the right size filled with a single letter.
    const Case cases[] = {
        {whole.substr(0, 100), "cut short"},
        {whole.substr(0, 1000), "cut short"},
        {whole.substr(0, whole.size() / 2), "cut short"},
        {whole.substr(0, whole.size() * 3 / 4), "cut short"},
        {"", "not a level archive"},
        {std::string(whole.size(), 'z'), "not a level archive"},
    };
    for (const Case& c : cases) {
        write_file(dir.file("cut.qxl"), c.bytes);
        for (const char* command : {"list --archive cut.qxl", "verify --archive cut.qxl"}) {
            EXPECT_EQ(1, qxtool(dir, command)) << command << " " << c.bytes.size();
            const std::string err = read_file(dir.file("err.txt"));
            EXPECT_NE(std::string::npos, err.find(c.words)) << command << " " << c.bytes.size() << ": " << err;
            // The message has to describe the damage and may not fall back on a bare result
            // number.
            EXPECT_EQ(std::string::npos, err.find("result")) << err;
        }
    }
    // The undamaged archive still lists, so the failures above come from the damage and not from
    // the command.
    EXPECT_EQ(0, qxtool(dir, "list --archive whole.qxl"));
}

}  // namespace
