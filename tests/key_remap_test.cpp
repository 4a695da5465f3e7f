#include "flow/key_remap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/config.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/video.h"
#include "support/event_feeder.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"

using namespace test_support;

namespace {

class KeyRemapTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(install.dir().path() + "/.quarrimox");
        files::set_default_config();
        platform::init_video(false);
        install_test_font();
        platform::pump_events();
        platform::reset_input();
    }
    void TearDown() override {
        platform::shutdown_video();
        files::set_default_config();
    }

    ScratchInstall install;
};

TEST_F(KeyRemapTest, AsksForEveryKeyInTurnAndWritesTheConfiguration) {
    std::vector<std::string> before_keys;
    {
        EventFeeder feeder({{SDLK_ESCAPE, KMOD_NONE},  // up stays the Up arrow
                            {SDLK_s, KMOD_NONE},
                            {SDLK_a, KMOD_NONE},
                            {SDLK_a, KMOD_NONE},       // the same key twice is accepted
                            {SDLK_F1, KMOD_NONE},
                            {SDLK_x, KMOD_LALT}},
                           [&](size_t i) { before_keys.push_back(screen_text(0, 64 + 12 * int(i), 40)); });
        flow::remap_keys();
    }
    EXPECT_EQ(402, files::settings.upkey);
    EXPECT_EQ('s', files::settings.downkey);
    EXPECT_EQ('a', files::settings.leftkey);
    EXPECT_EQ('a', files::settings.rightkey);
    EXPECT_EQ(384, files::settings.digleftkey);
    EXPECT_EQ(632, files::settings.digrightkey);

    // Each prompt waits on its own row; afterwards the code follows the colon.
    EXPECT_EQ("PRESS KEY FOR MOVING UP:_", before_keys[0].substr(0, 25));
    EXPECT_EQ("PRESS KEY FOR DIGGING RIGHT:_", before_keys[5].substr(0, 29));
    const char* rows[] = {"PRESS KEY FOR MOVING UP:192_", "PRESS KEY FOR MOVING DOWN:73_",
                          "PRESS KEY FOR MOVING LEFT:61_", "PRESS KEY FOR MOVING RIGHT:61_",
                          "PRESS KEY FOR DIGGING LEFT:180_", "PRESS KEY FOR DIGGING RIGHT:278_"};
    for (int r = 0; r < flow::REMAP_ROWS; ++r) {
        EXPECT_EQ(rows[r], screen_text(0, 64 + 12 * r, static_cast<int>(std::string(rows[r]).size()))) << r;
    }

    const std::string config = read_file(install.user_file("qrmxrc"));
    EXPECT_NE(std::string::npos, config.find("upkey=192\n")) << config;
    EXPECT_NE(std::string::npos, config.find("downkey=73\n")) << config;
    EXPECT_NE(std::string::npos, config.find("digrightkey=278\n")) << config;
    EXPECT_NE(std::string::npos, config.find("background=redbrick.lbm\n")) << config;
}

TEST_F(KeyRemapTest, AskKeyShowsTheOldCodeWhenEscapeKeepsIt) {
    int binding = 127;
    {
        EventFeeder feeder({{SDLK_ESCAPE, KMOD_NONE}});
        flow::ask_key("key for digging right", &binding, 2);
    }
    EXPECT_EQ(127, binding);
    EXPECT_EQ("PRESS KEY FOR DIGGING RIGHT:7F_", screen_text(0, 88, 31));
}

}  // namespace
