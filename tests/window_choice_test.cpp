/*
 * Checks how a window's scale and fullscreen state are chosen from the command line and the
 * configuration file, and what is written back. Each test writes a configuration, passes parsed
 * arguments and the largest scale that fits to choose_window, then compares the returned choice
 * and the file's text. The settings are global, so the fixture resets them before every read.
 */
#include "app/window_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/config.h"
#include "platform/display_layout.h"
#include "support/scratch_dir.h"

namespace {

using namespace test_support;

// Passed where the desktop's size is not under test, so that it refuses no scale in range.
constexpr int ANY_SCALE_FITS = platform::MAX_WINDOW_SCALE;

app::CommandLine command_line(std::vector<const char*> args) {
    // By convention argv[0] is the program's name, so {"--scale", "2"} is parsed with a count of
    // 3.
    args.insert(args.begin(), "quarrimox");
    return app::parse_command_line(static_cast<int>(args.size()), const_cast<char**>(args.data()));
}

class WindowChoiceTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(install.dir().file(".quarrimox"));
        files::settings = files::Settings{};
        files::set_default_config();
    }
    // The configuration file as the game would find it, read in.
    void configure(const std::string& lines) {
        write_file(install.user_file("qrmxrc"), lines);
        // Without this reset, a key missing from the new lines could keep its value from an
        // earlier call; the table test calls this once per row.
        files::settings = files::Settings{};
        files::read_config();
    }
    std::string config() const { return read_file(install.user_file("qrmxrc")); }

    ScratchInstall install;
};

TEST_F(WindowChoiceTest, CommandLineWinsAndIsRememberedTheConfigurationFillsIn) {
    // Before the program has made its choice nothing is written: a frame
    // loop driven by itself must not touch anyone's configuration.
    configure("upkey=192\nscale=3\n");
    app::remember_fullscreen(true);
    EXPECT_EQ("upkey=192\nscale=3\n", config());

    const app::WindowChoice from_file = app::choose_window(command_line({}), ANY_SCALE_FITS);
    EXPECT_FALSE(from_file.fullscreen);
    EXPECT_EQ(3, from_file.scale);
    EXPECT_EQ("upkey=192\nscale=3\n", config());  // nothing new to remember

    const app::WindowChoice given = app::choose_window(command_line({"--scale", "2", "--fullscreen"}), ANY_SCALE_FITS);
    EXPECT_TRUE(given.fullscreen);
    EXPECT_EQ(2, given.scale);
    // One search string spans both lines, so their order is checked too.
    EXPECT_NE(std::string::npos, config().find("scale=2\nfullscreen=1\n")) << config();
    EXPECT_NE(std::string::npos, config().find("upkey=192\n")) << config();  // the rest kept

    // The same function left the file alone before choose_window had run; now it writes.
    app::remember_fullscreen(false);  // Alt+Return back to a window
    EXPECT_NE(std::string::npos, config().find("fullscreen=0\n")) << config();
}

TEST_F(WindowChoiceTest, AScaleOutOfRangeInTheFileFitsTheDesktop) {
    configure("scale=99\nfullscreen=1\n");
    const app::WindowChoice choice = app::choose_window(command_line({}), ANY_SCALE_FITS);
    EXPECT_TRUE(choice.fullscreen);
    // Scale 0 stands for fitting the desktop; the bad scale does not cost the file its valid
    // fullscreen=1.
    EXPECT_EQ(0, choice.scale);
}

TEST_F(WindowChoiceTest, AScaleLargerThanTheDesktopIsRefusedAndNeverStored) {
    // A 1920 x 1080 desktop fits scale 2 at most.
    constexpr int LARGEST = 2;
    const struct {
        const char* file;
        std::vector<const char*> args;
        // 0 when nothing is refused. In the first row 3 exceeds the limit of 2, so the result is
        // 0, not the file's 1.
        int refused;
        bool from_command_line;
        int scale;
    } cases[] = {
        {"scale=1\n", {"--scale", "3"}, 3, true, 0},
        {"scale=1\n", {"--scale=3", "--fullscreen"}, 3, true, 0},
        {"scale=3\n", {}, 3, false, 0},  // a file from a larger desktop: fit this one
        {"scale=1\n", {"--scale", "2"}, 0, false, 2},
    };
    for (const auto& c : cases) {
        configure(c.file);
        const app::WindowChoice choice = app::choose_window(command_line(c.args), LARGEST);
        EXPECT_EQ(c.refused, choice.refused_scale) << c.file;
        EXPECT_EQ(c.from_command_line, choice.refused_from_command_line) << c.file;
        EXPECT_EQ(c.scale, choice.scale) << c.file;
        // An accepted scale may change the file, so only refusals are compared; in the second row
        // --fullscreen is not stored either.
        if (c.refused != 0) {
            EXPECT_EQ(c.file, config());  // never stored
        }
    }
}

}  // namespace
