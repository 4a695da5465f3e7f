// The help screen through the frame loop: it names the player's own keys and
// buttons after F10, turns its pages by keys and clicks, and goes back to the
// title menu.
#include "flow/help_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "support/game_session.h"
#include "support/queued_events.h"
#include "support/screen_text.h"

using namespace test_support;

namespace {

constexpr int TITLE_Y = 8;
constexpr int LINES_X = 16;
constexpr int FIRST_LINE_Y = 40;
constexpr int PAGE_LINE_Y = 462;
constexpr int MENU_FIRST_LINE_Y = 150 + 16;
constexpr int MENU_HELP_LINE = 11;  // counted from the blank line under the player line

// `text` must be no longer than `width`: the subtraction is unsigned, so a longer text would wrap
// to a huge count and the string constructor would throw.
std::string padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

class HelpScreenTest : public GameSession {
protected:
    void open_menu() {
        add_level(1, WALK_LEVEL);
        start();
        press(SDLK_SPACE);
        ASSERT_TRUE(in_mode(frame::MODE_MENU));
    }
    // Queues a move, a press and a release at one point. Nothing reacts until a frame runs, so the
    // caller must follow this with frame().
    static void click(int x, int y) {
        queue_mouse_motion(x, y);
        queue_mouse_button(true, SDL_BUTTON_LEFT, x, y);
        queue_mouse_button(false, SDL_BUTTON_LEFT, x, y);
    }
    // Line i of the page, as wide as `expected`.
    static std::string page_line(int i, const std::string& expected) {
        return screen_text(LINES_X, FIRST_LINE_Y + 16 * i, static_cast<int>(expected.size()));
    }
};

TEST_F(HelpScreenTest, ListsThePlayersOwnKeysAndButtonsAfterRemapping) {
    open_menu();
    press(SDLK_F10);
    ASSERT_TRUE(in_mode(frame::MODE_KEY_REMAP));
    // The remap screen takes one answer per action: this key, the button below and four Escapes
    // make six, after which the menu is back.
    press(SDLK_w);  // up
    ASSERT_TRUE(queue_joystick_button(true, 5));  // down: the controller's side
    frame();
    ASSERT_TRUE(queue_joystick_button(false, 5));
    for (int i = 0; i < 4; ++i) press(SDLK_ESCAPE);  // the others kept
    ASSERT_TRUE(in_mode(frame::MODE_MENU));

    press(SDLK_h);
    ASSERT_TRUE(in_mode(frame::MODE_HELP));
    const struct {
        int line;
        std::string text;
    } cases[] = {
        {1, padded("W", 18) + " " + padded("PAD UP", 14) + " CLIMB UP A LADDER"},
        {2, padded("DOWN", 18) + " " + padded("PAD BUTTON 5", 14) + " CLIMB DOWN, DROP FROM A BAR"},
        {5, padded("HOME", 18) + " " + padded("PAD BUTTON 2", 14) + " DIG A HOLE TO THE LOWER LEFT"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, page_line(c.line, c.text)) << c.line;
}

TEST_F(HelpScreenTest, PageKeysAndClicksTurnThePagesAndEverythingElseGoesBack) {
    open_menu();
    // 166 + 16 * 11 + 6 = 348, a few pixels inside the help line rather than on its edge.
    const int menu_help_y = MENU_FIRST_LINE_Y + 16 * MENU_HELP_LINE + 6;
    // The steps are one continuous walk: each starts on the page the step before it left, so
    // adding, removing or moving one changes what the later ones must expect.
    const struct Step {
        const char* what;
        int key;      // pressed, or 0
        int click_x;  // with key 0: a click here
        int click_y;
        int page;     // afterwards, 0 for the menu
    } steps[] = {
        {"the menu's help line", 0, 200, menu_help_y, 1},
        {"Right", SDLK_RIGHT, 0, 0, 2},
        {"Page Down", SDLK_PAGEDOWN, 0, 0, 3},
        {"Right on the last page", SDLK_RIGHT, 0, 0, 3},
        {"a click on PREVIOUS", 0, 40, PAGE_LINE_Y, 2},
        {"a click on NEXT", 0, 600, PAGE_LINE_Y, 3},
        {"Page Up", SDLK_PAGEUP, 0, 0, 2},
        {"a click on the page", 0, 320, 200, 0},
        {"H in the menu", SDLK_h, 0, 0, 1},
        {"a click on the page line's left end of the first page", 0, 40, PAGE_LINE_Y, 0},
        {"H", SDLK_h, 0, 0, 1},
        {"Escape", SDLK_ESCAPE, 0, 0, 0},
    };
    for (const Step& step : steps) {
        if (step.key != 0) {
            press(step.key);
        } else {
            click(step.click_x, step.click_y);
            frame();
        }
        if (step.page == 0) {
            EXPECT_TRUE(in_mode(frame::MODE_MENU)) << step.what;
            continue;
        }
        ASSERT_TRUE(in_mode(frame::MODE_HELP)) << step.what;
        const char* titles[] = {"KEYS: PLAYING - PAGE 1 OF 3", "KEYS: MENUS - PAGE 2 OF 3", "KEYS: EDITORS - PAGE 3 OF 3"};
        // Page 0 has already left through the continue above, so the index runs from 0 to 2.
        const std::string expected = titles[step.page - 1];
        // The title is centred on x = 320 with 8-pixel characters and the half length rounded
        // down: 27 characters start at 320 - 8 * 13 = 216, 25 characters at 320 - 8 * 12 = 224.
        EXPECT_EQ(expected, screen_text(320 - 8 * static_cast<int>(expected.size() / 2), TITLE_Y,
                                        static_cast<int>(expected.size())))
            << step.what;
    }
    // The controller's Start goes back too.
    press(SDLK_h);
    ASSERT_TRUE(queue_joystick_button(true, 7));
    frame();
    ASSERT_TRUE(queue_joystick_button(false, 7));
    EXPECT_TRUE(in_mode(frame::MODE_MENU));
}

}  // namespace
