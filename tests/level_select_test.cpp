// The level select through the frame loop: where it opens, moving by keys and
// by the pointer, and playing or watching the level chosen.
#include "flow/level_select.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/game_session.h"
#include "support/queued_events.h"
#include "support/screen_text.h"

using namespace test_support;

namespace {

constexpr int LEVELS = 14;  // a second page
constexpr int DETAILS_Y = 408;
constexpr int MENU_PROGRESS_Y = 390;

// A line drawn centred on the screen, as the screen shows it.
std::string centred_text(int y, const std::string& expected) {
    return centred_screen_text(y, static_cast<int>(expected.size()));
}

class LevelSelectTest : public GameSession {
protected:
    // Levels 1 to 14, of which the player has passed `passed`.
    void start_with_passed(int passed) {
        for (int n = 1; n <= LEVELS; ++n) add_level(n, WALK_LEVEL);
        for (int n = 1; n <= passed; ++n) add_movie(n, walk_run());
        start();
    }
    void open_from_menu() {
        press(SDLK_SPACE);
        press(SDLK_l);
        ASSERT_TRUE(in_mode(frame::MODE_LEVEL_SELECT));
    }
    // The line under the page names the level under the cursor.
    static testing::AssertionResult cursor_on(int level) {
        const std::string expected = "LEVEL " + std::to_string(level);
        const std::string shown_text = centred_text(DETAILS_Y, expected);
        if (shown_text == expected) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the details line shows " << screen_text(0, DETAILS_Y, 80);
    }
};

TEST_F(LevelSelectTest, TheMenuCountsThePassedLevelsAndTheSelectOpensOnTheFirstNotPassed) {
    start_with_passed(2);
    press(SDLK_SPACE);
    EXPECT_EQ("2 OF 14 PASSED", centred_text(MENU_PROGRESS_Y, "2 OF 14 PASSED"));
    press(SDLK_l);
    ASSERT_TRUE(in_mode(frame::MODE_LEVEL_SELECT));
    EXPECT_TRUE(cursor_on(3));
    EXPECT_EQ("CHOOSE A LEVEL   2 OF 14 PASSED   PAGE 1 OF 2",
              centred_text(6, "CHOOSE A LEVEL   2 OF 14 PASSED   PAGE 1 OF 2"));
}

TEST_F(LevelSelectTest, KeysMoveTheCursorAndPagesAndEnterPlaysTheLevelUnderIt) {
    start_with_passed(0);
    open_from_menu();
    const struct {
        int key;
        int level;
    } moves[] = {
        {SDLK_RIGHT, 2}, {SDLK_DOWN, 6}, {SDLK_LEFT, 5}, {SDLK_UP, 1}, {SDLK_UP, 1},  // nothing above the top row
        {SDLK_PAGEDOWN, 13}, {SDLK_PAGEDOWN, 14}, {SDLK_PAGEUP, 2},
    };
    for (const auto& m : moves) {
        press(m.key);
        EXPECT_TRUE(cursor_on(m.level)) << "after key " << m.key << ", expected level " << m.level;
    }
    press(SDLK_RETURN);
    EXPECT_TRUE(in_mode(frame::MODE_PLAY));
    EXPECT_EQ(2, shown().level);
    EXPECT_TRUE(shown().live_play);
}

TEST_F(LevelSelectTest, ThePointerMovesTheCursorAndAClickPlaysTheLevelClicked) {
    start_with_passed(0);
    open_from_menu();
    // The third card of the second row: level 7.
    const int x = 2 * 160 + 80;
    const int y = 24 + 128 + 40;
    queue_mouse_motion(x, y);
    frame();
    EXPECT_TRUE(cursor_on(7));
    queue_mouse_button(true, SDL_BUTTON_LEFT, x, y);
    queue_mouse_button(false, SDL_BUTTON_LEFT, x, y);
    frame();
    EXPECT_TRUE(in_mode(frame::MODE_PLAY));
    EXPECT_EQ(7, shown().level);
}

TEST_F(LevelSelectTest, WWatchesTheLevelsRunAndAKeyComesBackToTheSameLevel) {
    start_with_passed(3);
    open_from_menu();
    press(SDLK_LEFT);  // level 3, which has a run
    ASSERT_TRUE(cursor_on(3));
    press(SDLK_w);
    EXPECT_TRUE(in_mode(frame::MODE_ATTRACT));
    EXPECT_EQ(3, shown().level);
    EXPECT_FALSE(shown().live_play);
    frames(5);
    EXPECT_TRUE(in_mode(frame::MODE_ATTRACT));  // the run goes on until a key
    press(SDLK_ESCAPE);
    EXPECT_TRUE(in_mode(frame::MODE_LEVEL_SELECT));
    EXPECT_TRUE(cursor_on(3));
    press(SDLK_ESCAPE);
    EXPECT_TRUE(in_mode(frame::MODE_MENU));
}

TEST_F(LevelSelectTest, AWatchedRunThatPassesComesBackToTheSelect) {
    start_with_passed(1);
    open_from_menu();
    press(SDLK_LEFT);
    ASSERT_TRUE(cursor_on(1));
    press(SDLK_w);
    ASSERT_TRUE(in_mode(frame::MODE_ATTRACT));
    for (int i = 0; i < WALK_RUN_TICKS + 50 && in_mode(frame::MODE_ATTRACT); ++i) frame();
    EXPECT_TRUE(in_mode(frame::MODE_LEVEL_SELECT));
    EXPECT_TRUE(cursor_on(1));
}

}  // namespace

namespace {

class MenuClickTest : public GameSession {};

// A click on a line of the title menu does what the line's key does.
TEST_F(MenuClickTest, AClickOnAMenuLineActsAsItsKey) {
    constexpr int FIRST_LINE_Y = 150 + 16;  // under the player line
    const struct {
        int line;  // counted from the blank line under the player line
        frame::ModeId mode;
    } cases[] = {
        {4, frame::MODE_PLAY},          // F4, start level 1
        {5, frame::MODE_LEVEL_SELECT},  // L
        {10, frame::MODE_ATTRACT},      // Escape
        {0, frame::MODE_MENU},          // the blank line does nothing
    };
    add_level(1, WALK_LEVEL);
    start();
    for (const auto& c : cases) {
        if (!in_mode(frame::MODE_MENU)) {
            if (!in_mode(frame::MODE_ATTRACT)) press(SDLK_ESCAPE);
            if (!in_mode(frame::MODE_ATTRACT)) press(SDLK_ESCAPE);
            press(SDLK_SPACE);
        }
        ASSERT_TRUE(in_mode(frame::MODE_MENU)) << c.line;
        const int y = FIRST_LINE_Y + 16 * c.line + 6;
        queue_mouse_motion(200, y);
        queue_mouse_button(true, SDL_BUTTON_LEFT, 200, y);
        queue_mouse_button(false, SDL_BUTTON_LEFT, 200, y);
        frame();
        EXPECT_TRUE(in_mode(c.mode)) << "line " << c.line;
    }
}

}  // namespace
