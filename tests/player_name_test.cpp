/*
 * Checks how the player's name is loaded from USER and the file player.nam, and how it is saved.
 * Each test gets a fresh scratch install, sets the environment, calls the loader and reads the
 * shared archive::player_name buffer. The save test then inspects the file's bytes and mode.
 */
#include "archive/player_name.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/scratch_dir.h"

using namespace test_support;

namespace {

class PlayerNameTest : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directory(install.dir().path() + "/.quarrimox"); }
    ScratchInstall install;
};

TEST_F(PlayerNameTest, FromUserThenFromTheFile) {
    struct Case {
        const char* user;  // null: unset
        std::string file;  // empty: no file
        std::string name;
    };
    // The file is laid over the USER name byte by byte: "xy" over "alice" gives "xyice", while the
    // zero in "bob\0" ends the name early.
    const Case cases[] = {
        {nullptr, "", "anonymous"},
        {"alice", "", "alice"},
        {"abcdefghijklmnopqrst", "", "abcdefghijklmno"},
        {"alice", std::string("bob\0", 4), "bob"},
        {"alice", "xy", "xyice"},  // a short file replaces only the start
        {"alice", std::string(16, 'z'), std::string(15, 'z')},
    };
    for (const Case& c : cases) {
        if (c.user) setenv("USER", c.user, 1); else unsetenv("USER");
        // The install is shared by all rows, so a file left by an earlier row would otherwise be
        // loaded again.
        std::filesystem::remove(install.user_file("player.nam"));
        if (!c.file.empty()) write_file(install.user_file("player.nam"), c.file);
        archive::load_player_name();
        EXPECT_EQ(c.name, archive::player_name) << c.file;
        // Sixteen z's would fill the whole buffer, so the last byte must still be the terminator.
        EXPECT_EQ('\0', archive::player_name[15]);
    }
}

TEST_F(PlayerNameTest, SavedAsSixteenBytesForTheOwnerOnly) {
    setenv("USER", "carol", 1);
    archive::load_player_name();
    archive::save_player_name();
    // The explicit length keeps the zeros: 5 letters and 11 zero bytes.
    EXPECT_EQ(std::string("carol\0\0\0\0\0\0\0\0\0\0\0", 16), read_file(install.user_file("player.nam")));
    struct stat st;
    ASSERT_EQ(0, stat(install.user_file("player.nam").c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
}

}  // namespace
