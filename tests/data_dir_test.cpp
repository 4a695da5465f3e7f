/*
 * Checks how the game finds its data files and prepares the player's folder at start-up. The first
 * tests compare the ordered candidate places, the choice of install directory and the copy
 * helper's result codes with exact values. The setup tests then build a folder state on disk, run
 * app::setup_data_directory() and read back the files, the log or the start notice. Where setup
 * ends the game, it runs as a death test: the exit happens in a child process and the parent
 * inspects what is left on disk. Environment variables, the working directory and the disk are the
 * state shared with the code under test.
 */
#include "app/first_run.h"
#include "files/data_dir.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fault_injection.h"
#include "support/scratch_dir.h"

using namespace test_support;

namespace {

// The string holds zero bytes, so its length has to be passed along: std::string(ARCHIVE_BYTES, 8)
// keeps all eight, whereas std::string(ARCHIVE_BYTES) would stop at the first zero and hold just
// the four letters.
const char* ARCHIVE_BYTES = "QRMX\0\0\0\0";

// The test binary lives in <build>/tests: its data folders are
// <build>/tests/data and <build>/share/quarrimox.
TEST(CandidatePath, UserDirectoryThenBesideTheProgramThenSearchPathThenNothing) {
    ScratchInstall install;
    const std::string program = std::string(QUARRIMOX_BINARY_DIR) + "/tests";
    EXPECT_EQ(program, files::program_folder());
    char path[files::PATH_CAPACITY];
    const std::string expected[] = {
        install.user_file("fall.raw"),
        program + "/data/fall.raw",
        std::string(QUARRIMOX_BINARY_DIR) + "/share/quarrimox/fall.raw",
        "data/fall.raw",
        "/usr/games/lib/quarrimox/fall.raw",
        "/usr/X11R6/lib/X11/quarrimox/fall.raw",
        "/usr/local/games/quarrimox/fall.raw",
    };
    int n = 0;
    // The position in the array is the index handed to candidate_path, so the two orders must stay
    // in step. After the seven places n is 7, and the call below the loop must return false, which
    // is how a caller walking the indexes learns that the list has ended.
    for (const std::string& place : expected) {
        ASSERT_TRUE(files::candidate_path("fall.raw", n, path)) << n;
        EXPECT_EQ(place, path) << n;
        ++n;
    }
    EXPECT_FALSE(files::candidate_path("fall.raw", n, path));
}

TEST(CandidatePath, TooLongInstallDirectoryLeavesTheOtherPlaces) {
    ScratchInstall install;
    // A place whose path does not fit still takes up its index: candidate_path returns true with
    // an empty string, so a loop that stops at the first false goes on to the later places, and
    // index 3 is still the relative data folder.
    std::string long_dir(300, 'd');
    setenv("QUARRIMOX_DIR", long_dir.c_str(), 1);
    char path[files::PATH_CAPACITY];
    ASSERT_TRUE(files::candidate_path("levels.qxl", 0, path));
    EXPECT_STREQ("", path);  // opens nothing
    ASSERT_TRUE(files::candidate_path("levels.qxl", 3, path));
    EXPECT_STREQ("data/levels.qxl", path);
}

// Sets or (with null) unsets a variable for one test, and puts it back after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        // setenv and unsetenv may invalidate the pointer from getenv, so the old value is copied
        // before either is called. had_ is kept separately because a variable that was set but
        // empty must come back as empty, not as unset.
        if (had_) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Keeps the caller's pointer without a copy, so the name must outlive the object, as a string
    // literal does.
    const char* name_;
    bool had_;
    std::string old_;
};

TEST(InstallDirectory, QuarrimoxDirThenHomeThenTheAccountsHomeFolder) {
    // Copied into a string because a later getpwuid call may overwrite the result.
    const std::string account_home = getpwuid(getuid())->pw_dir;
    // An empty variable counts as unset: QUARRIMOX_DIR "" with HOME "/home/ann" gives "/home/ann".
    // The guessed flag is expected only in the two rows where neither variable names a folder and
    // the account's home is used.
    const struct {
        const char* quarrimox_dir;
        const char* home;
        std::string expected;
        bool guessed;
    } cases[] = {
        {"/srv/games", "/home/ann", "/srv/games", false},
        {nullptr, "/home/ann", "/home/ann", false},
        {"", "/home/ann", "/home/ann", false},
        {nullptr, nullptr, account_home, true},
        {nullptr, "", account_home, true},
    };
    for (const auto& c : cases) {
        // Both objects are destroyed at the end of each pass, HOME first, so the next row starts
        // from the environment the test was entered with.
        ScopedVariable dir("QUARRIMOX_DIR", c.quarrimox_dir);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(c.expected, files::install_directory()) << c.expected;
        EXPECT_EQ(c.guessed, files::install_directory_guessed()) << c.expected;
    }
}

TEST(DataFolders, DescribedInSearchOrderForMessages) {
    ScratchInstall install;
    char text[1024];
    files::describe_data_folders(text, sizeof text);
    const std::string expected = install.dir().path() + "/.quarrimox, " + QUARRIMOX_BINARY_DIR + "/tests/data, " +
                                 QUARRIMOX_BINARY_DIR + "/share/quarrimox, data, /usr/games/lib/quarrimox, " +
                                 "/usr/X11R6/lib/X11/quarrimox, /usr/local/games/quarrimox";
    EXPECT_EQ(expected, text);
    // Room for 19 characters and the terminating zero.
    char small[20];
    files::describe_data_folders(small, sizeof small);
    EXPECT_EQ(expected.substr(0, sizeof small - 1), small);  // cut, still terminated
}

TEST(CopyFile, ResultCodes) {
    ScratchDir dir;
    write_file(dir.file("source"), std::string(3000, 'x'));
    EXPECT_EQ(files::COPY_DONE, files::copy_file(dir.file("source").c_str(), dir.file("copy").c_str()));
    EXPECT_EQ(std::string(3000, 'x'), read_file(dir.file("copy")));
    struct stat st;
    ASSERT_EQ(0, stat(dir.file("copy").c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);

    EXPECT_EQ(files::COPY_NO_SOURCE, files::copy_file(dir.file("missing").c_str(), dir.file("copy2").c_str()));
    EXPECT_EQ(files::COPY_NO_DESTINATION,
              files::copy_file(dir.file("source").c_str(), dir.file("no/such/dir").c_str()));
    // Only regular files are copied.
    EXPECT_EQ(files::COPY_NO_SOURCE, files::copy_file(dir.path().c_str(), dir.file("copy3").c_str()));
    // A refused source must not leave an empty destination behind, since copy_file keeps a
    // destination that already exists.
    EXPECT_FALSE(file_exists(dir.file("copy3")));
    // An existing destination is kept: another copy of the game put it there first.
    write_file(dir.file("theirs"), "theirs");
    // COPY_DONE therefore means that the destination is there, not that this call wrote it: none
    // of the 3000 source bytes may reach the file.
    EXPECT_EQ(files::COPY_DONE, files::copy_file(dir.file("source").c_str(), dir.file("theirs").c_str()));
    EXPECT_EQ("theirs", read_file(dir.file("theirs")));
}

TEST(SetupDataDirectory, FirstRunCreatesEverythingAndLogsInOrder) {
    ScratchInstall install;
    std::filesystem::create_directory("data");
    write_file("data/levels.qxl", std::string(ARCHIVE_BYTES, 8));

    app::setup_data_directory();

    const std::string user_dir = install.dir().path() + "/.quarrimox";
    struct stat st;
    ASSERT_EQ(0, stat(user_dir.c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777);
    EXPECT_EQ(std::string(ARCHIVE_BYTES, 8), read_file(install.user_file("levels.qxl")));
    EXPECT_EQ("background=redbrick.lbm\nhero=regular.lbm\nenemy=badguy.lbm\nhidden=spiral.lbm\n"
              "upkey=192\ndownkey=193\nleftkey=190\nrightkey=191\ndigleftkey=196\ndigrightkey=7f\n"
              "padup=400\npaddown=401\npadleft=402\npadright=403\npaddigleft=422\npaddigright=421\npadstart=427\n"
              "volume=100\nscale=0\nfullscreen=0\n",
              read_file(install.user_file("qrmxrc")));
    // The first message reports a missing folder, yet the log is expected inside that folder, so
    // the line has to reach the file once the folder has been made. Exact equality also fixes the
    // order: folder, archive, settings.
    EXPECT_EQ("No directory " + user_dir + "/!!! Setting one up...\n" +
                  "No " + install.user_file("levels.qxl") + ", setting one up...\n" +
                  "Trying to copy " + install.user_file("levels.qxl") + "......copied.\n" +
                  "No " + install.user_file("qrmxrc") + ", setting one up...\n",
              read_file(install.user_file("ERROR.LOG")));
    EXPECT_FALSE(file_exists("ERROR.LOG"));  // nothing left in the working directory
}

TEST(SetupDataDirectory, SecondRunTouchesNothing) {
    ScratchInstall install;
    std::filesystem::create_directory(".quarrimox");
    write_file(install.user_file("levels.qxl"), std::string(ARCHIVE_BYTES, 8));
    write_file(install.user_file("qrmxrc"), "upkey=1\n");
    // With the archive and settings in place setup has nothing to report, so the old log must be
    // neither emptied nor added to.
    write_file(install.user_file("ERROR.LOG"), "previous run\n");

    app::setup_data_directory();

    EXPECT_EQ("previous run\n", read_file(install.user_file("ERROR.LOG")));
    EXPECT_EQ("upkey=1\n", read_file(install.user_file("qrmxrc")));
}

TEST(SetupDataDirectoryDeathTest, UserFilesThatCannotBeReadStopTheGameAndAreKept) {
    struct Case {
        const char* file;
        bool fifo;              // else a directory of that name, or (for none) a file open fails on
        const char* message;
    };
    const Case cases[] = {
        {"qrmxrc", false, "qrmxrc is a directory, not a regular file"},
        {"player.nam", true, "player.nam is a FIFO, not a regular file"},
        {"levels.qxl", false, "levels.qxl is a directory, not a regular file"},
    };
    for (const Case& c : cases) {
        ScratchInstall install;
        std::filesystem::create_directory(".quarrimox");
        write_file(install.user_file("levels.qxl"), std::string(ARCHIVE_BYTES, 8));
        write_file(install.user_file("qrmxrc"), "upkey=1\n");
        // remove does nothing for a path that does not exist, as with player.nam. For the other
        // names it clears the way, because a directory cannot be created over the file written
        // above.
        std::filesystem::remove(install.user_file(c.file));
        if (c.fifo) {
            // Opening a FIFO for reading normally blocks until a writer appears, and there is none
            // here, so setup has to learn the file's type without waiting in open, or the test
            // would hang.
            ASSERT_EQ(0, mkfifo(install.user_file(c.file).c_str(), 0600));
        } else {
            std::filesystem::create_directory(install.user_file(c.file));
        }
        EXPECT_EXIT(app::setup_data_directory(), testing::ExitedWithCode(1), c.message);
        EXPECT_EQ(c.fifo, std::filesystem::is_fifo(install.user_file(c.file))) << c.file;
        EXPECT_NE(std::string::npos, read_file(install.user_file("ERROR.LOG")).find(c.message)) << c.file;
    }
}

TEST(SetupDataDirectoryDeathTest, AnArchiveThatCannotBeOpenedIsNeverReplaced) {
    ScratchInstall install;
    std::filesystem::create_directory("data");
    write_file("data/levels.qxl", std::string(ARCHIVE_BYTES, 8));
    std::filesystem::create_directory(".quarrimox");
    write_file(install.user_file("levels.qxl"), "QRMX best scores");
    // The fault is set inside the statement so that it exists in the child process alone; the
    // parent's own file access below keeps working.
    EXPECT_EXIT(
        {
            FaultInjection unreadable(Fault::OPEN, 2);  // the first open is the lock file's
            app::setup_data_directory();
        },
        testing::ExitedWithCode(1), "levels.qxl cannot be read \\(Permission denied\\)");
    // A pack to copy does lie in data, but a failed open does not prove damage, so the player's
    // scores must stay.
    EXPECT_EQ("QRMX best scores", read_file(install.user_file("levels.qxl")));
}

TEST(SetupDataDirectoryDeathTest, NoArchiveAnywhereExitsWithStatus1) {
    ScratchInstall install;
    EXPECT_EXIT(app::setup_data_directory(), testing::ExitedWithCode(1),
                "^quarrimox: found no level archive levels.qxl in .*, data, /usr/games/lib/quarrimox.*; build the "
                "game's data");
    EXPECT_NE(std::string::npos, read_file(install.user_file("ERROR.LOG")).find("failed to copy\n"));
    // A failed copy must not leave an empty or partial archive, which the next run would find
    // where it should find none.
    EXPECT_FALSE(file_exists(install.user_file("levels.qxl")));
}

// The shipped pack as the build folder beside the tests holds it: three
// records, so that a copy is told apart from what it replaces.
std::string shipped_archive() {
    // The explicit length keeps the zero bytes: 4 letters, 4 bytes, 8 bytes and the 3 letters abc
    // make 19. The last escape is octal, so it ends before the a; after a hexadecimal escape the
    // letters abc would be read as further digits.
    return std::string("QRMX\0\0\0\1\0\0\0\x10\0\0\0\3abc", 19);
}

std::vector<std::string> kept_aside(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The bare name is tested but the full path is stored, because the caller opens the
        // file and looks for that path in the log. Directory order is unspecified, so do not rely
        // on the order of the result.
        if (name.rfind("levels.qxl.damaged-", 0) == 0) names.push_back(entry.path().string());
    }
    return names;
}

// An archive that is not whole is kept aside under a dated name, the shipped
// pack takes its place, and the player is told on the screen and in the log.
TEST(SetupDataDirectory, ADamagedArchiveIsKeptAsideAndTheShippedOneCopied) {
    const std::string cases[] = {
        "",                                                          // empty
        std::string(300, '\x9c'),                                    // random
        std::string("QRMX\0\0\0\1\0\0\0\x10\0\0\0\x40xy", 18),       // cut short inside a record
        std::string("QRMX\0\0\0\x30\0\0", 10),                       // cut short inside the index
    };
    for (const std::string& damaged : cases) {
        ScratchInstall install;
        std::filesystem::create_directory("data");
        write_file("data/levels.qxl", shipped_archive());
        std::filesystem::create_directory(".quarrimox");
        write_file(install.user_file("levels.qxl"), damaged);
        app::setup_data_directory();
        EXPECT_EQ(shipped_archive(), read_file(install.user_file("levels.qxl"))) << damaged.size();
        const std::vector<std::string> kept = kept_aside(install.dir().path() + "/.quarrimox");
        // Each pass has a fresh install, so exactly one kept file is expected. ASSERT ends the
        // test otherwise, as kept[0] needs an element.
        ASSERT_EQ(1u, kept.size()) << damaged.size();
        EXPECT_EQ(damaged, read_file(kept[0]));
        const std::string log = read_file(install.user_file("ERROR.LOG"));
        EXPECT_NE(std::string::npos, log.find("kept as " + kept[0])) << log;
        EXPECT_NE(std::string::npos, log.find("...copied.")) << log;
        // Setup ran in this same process, so the notice it left in memory can be read, which a
        // death test could not do. rfind from position 0 returns 0 only if the notice begins with
        // this text.
        EXPECT_EQ(0u, std::string(app::start_notice()).rfind("DAMAGED LEVELS KEPT AS LEVELS.QXL.DAMAGED-", 0))
            << app::start_notice();
    }
}

TEST(SetupDataDirectory, AWholeArchiveIsLeftAloneWithoutANotice) {
    ScratchInstall install;
    std::filesystem::create_directory(".quarrimox");
    // Extra bytes after the last record are not damage, and they must survive unchanged.
    write_file(install.user_file("levels.qxl"), shipped_archive() + "trailing bytes nobody points at");
    write_file(install.user_file("qrmxrc"), "upkey=1\n");
    app::setup_data_directory();
    EXPECT_EQ(shipped_archive() + "trailing bytes nobody points at", read_file(install.user_file("levels.qxl")));
    EXPECT_TRUE(kept_aside(install.dir().path() + "/.quarrimox").empty());
    // If the damaged-archive test ran earlier in the same process, its notice must not survive to
    // this point.
    EXPECT_STREQ("", app::start_notice());
}

// A user archive that is a symbolic link to a missing file: the pack is
// copied to where it points, and the log says so truly.
TEST(SetupDataDirectory, ADanglingArchiveLinkGetsThePackWhereItPoints) {
    ScratchInstall install;
    std::filesystem::create_directory("data");
    write_file("data/levels.qxl", shipped_archive());
    std::filesystem::create_directory(".quarrimox");
    std::filesystem::create_directory("synced");
    const std::string target = install.dir().file("synced/levels.qxl");
    std::filesystem::create_symlink(target, install.user_file("levels.qxl"));
    app::setup_data_directory();
    // The link itself must stay. Had a regular file replaced it, reading through the user path
    // would still give the pack, but the target would be missing.
    EXPECT_TRUE(std::filesystem::is_symlink(install.user_file("levels.qxl")));
    EXPECT_EQ(shipped_archive(), read_file(target));
    const std::string log = read_file(install.user_file("ERROR.LOG"));
    EXPECT_NE(std::string::npos, log.find("symbolic link to a missing file")) << log;
    EXPECT_NE(std::string::npos, log.find("...copied.")) << log;
}

TEST(SetupDataDirectoryDeathTest, ADanglingArchiveLinkToNowhereIsNamed) {
    ScratchInstall install;
    std::filesystem::create_directory("data");
    write_file("data/levels.qxl", shipped_archive());
    std::filesystem::create_directory(".quarrimox");
    std::filesystem::create_symlink("/nonexistent-folder/levels.qxl", install.user_file("levels.qxl"));
    EXPECT_EXIT(app::setup_data_directory(), testing::ExitedWithCode(1),
                "levels.qxl is a symbolic link to /nonexistent-folder/levels.qxl, which does not exist and cannot "
                "be made");
    // The log may be absent, but if it exists it must not claim a copy; the && reads it only after
    // the existence check.
    EXPECT_FALSE(file_exists(install.user_file("ERROR.LOG")) &&
                 read_file(install.user_file("ERROR.LOG")).find("...copied.") != std::string::npos);
}

TEST(SetupDataDirectoryDeathTest, AUserFolderThatIsAFileOrALinkToNothingIsDescribed) {
    {
        // Each block has its own scratch install, so both can put something different at
        // .quarrimox.
        ScratchInstall install;
        write_file(".quarrimox", "not a folder");
        EXPECT_EXIT(app::setup_data_directory(), testing::ExitedWithCode(1),
                    "the user directory .*/\\.quarrimox is a regular file, not a folder");
        EXPECT_EQ("not a folder", read_file(".quarrimox"));
    }
    {
        ScratchInstall install;
        std::filesystem::create_symlink("/nonexistent-folder", ".quarrimox");
        EXPECT_EXIT(app::setup_data_directory(), testing::ExitedWithCode(1),
                    "the user directory .*/\\.quarrimox is a symbolic link to /nonexistent-folder, which does not "
                    "exist");
    }
}

}  // namespace

namespace {

// Another user running the game from the build folder reads the same data.
TEST(BuildData, EveryDataFileIsReadableByEveryUser) {
    // Without this count an empty folder would pass, since the loop would check nothing.
    int files_seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QUARRIMOX_BINARY_DIR) + "/data")) {
        struct stat st;
        ASSERT_EQ(0, stat(entry.path().c_str(), &st));
        EXPECT_EQ(0644u, st.st_mode & 0777) << entry.path();
        ++files_seen;
    }
    EXPECT_GT(files_seen, 0);
}

}  // namespace
