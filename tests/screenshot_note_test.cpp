// Alt+c through the frame loop: the picture, and where it went said on screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/game_session.h"
#include "support/screen_text.h"

using namespace test_support;

namespace {

constexpr int BOTTOM_ROW_Y = 444;

class ScreenshotNoteTest : public GameSession {};

// On a game screen the bottom row names the picture for two seconds.
TEST_F(ScreenshotNoteTest, AltCNamesThePictureOnTheBottomRow) {
    add_level(1, WALK_LEVEL);
    start();
    frame();
    for (const std::string name : {"CAP000.PNG", "CAP001.PNG"}) {
        press(SDLK_c, KMOD_LALT);
        const std::string note = "SCREENSHOT SAVED AS " + name;
        EXPECT_EQ(note, centred_screen_text(BOTTOM_ROW_Y, static_cast<int>(note.size())));
    }
    EXPECT_TRUE(std::filesystem::exists(install.dir().file("cap001.png")));
    frames(100);
    EXPECT_EQ("PLAYER:TESTER", centred_screen_text(BOTTOM_ROW_Y, 13));
}

}  // namespace
