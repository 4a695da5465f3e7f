/*
 * Checks how held keys and device buttons become the hero's action for a tick, and that this
 * action reaches him in the running game. Presses are queued as SDL events, pumping turns them
 * into held input state, and live_action reads that state together with files::settings, so the
 * steps must come in that order. The last test joins the whole chain, with live_action installed
 * as the action source of the shown game.
 */
#include "app/live_action.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/actor.h"
#include "engine/game_tick.h"
#include "engine/movie.h"
#include "files/config.h"
#include "frame/shown_game.h"
#include "platform/input.h"
#include "platform/mixer_device.h"
#include "platform/sound.h"
#include "support/frame_fixture.h"
#include "support/queued_events.h"

namespace {

using namespace test_support;

class LiveActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER));
        platform::input.joystick_layout = platform::JoystickLayout::HANDHELD;  // the device's own buttons
        // Events queued by starting SDL are drained first and then forgotten, so a test begins
        // with nothing held.
        platform::pump_events();
        platform::reset_input();
        files::set_default_config();
    }
    void TearDown() override {
        platform::input.joystick_layout = platform::DEFAULT_JOYSTICK_LAYOUT;
        platform::reset_input();
        SDL_Quit();
    }

    static int action_with(const std::vector<int>& keys, const std::vector<int>& buttons) {
        // Without this reset, keys held by the previous call would still count.
        platform::reset_input();
        for (int k : keys) queue_key(true, k);
        for (int b : buttons) queue_joystick_button(true, b);
        platform::pump_events();
        return app::live_action();
    }
};

TEST_F(LiveActionTest, ButtonsFirstThenConfiguredKeysInDigUpDownLeftRightOrder) {
    struct Case {
        std::vector<int> keys;
        std::vector<int> buttons;
        int action;
    };
    // With the default keys Home digs left and Delete digs right, so holding both shows that dig
    // left is looked at first.
    const Case cases[] = {
        {{}, {}, engine::ACTION_NONE},
        {{SDLK_LEFT}, {}, engine::ACTION_LEFT},
        {{SDLK_RIGHT, SDLK_UP}, {}, engine::ACTION_UP},
        {{SDLK_LEFT, SDLK_DOWN}, {}, engine::ACTION_DOWN},
        {{SDLK_DELETE, SDLK_HOME}, {}, engine::ACTION_DIG_LEFT},
        {{SDLK_UP, SDLK_DELETE}, {}, engine::ACTION_DIG_RIGHT},
        {{SDLK_a}, {}, engine::ACTION_NONE},  // not a configured key
        {{SDLK_UP}, {6}, engine::ACTION_RIGHT},  // a device button wins over any key
        {{}, {0, 10}, engine::ACTION_DIG_LEFT},
        {{}, {2, 11}, engine::ACTION_DIG_RIGHT},
        {{}, {4, 2}, engine::ACTION_DOWN},
        {{}, {8, 13}, engine::ACTION_NONE},  // menu buttons move nobody
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.action, action_with(c.keys, c.buttons))
            << "keys " << c.keys.size() << " buttons " << c.buttons.size() << " want " << c.action;
    }
    // Remapped keys are the ones that count.
    files::settings.upkey = 'w';
    EXPECT_EQ(engine::ACTION_UP, action_with({SDLK_w}, {}));
    EXPECT_EQ(engine::ACTION_NONE, action_with({SDLK_UP}, {}));
}

TEST_F(LiveActionTest, VolumeButtonsAreServedEveryTickUpBeforeDown) {
    while (platform::volume() < platform::VOLUME_MAX) platform::change_volume(platform::VOLUME_STEP);
    EXPECT_EQ(engine::ACTION_LEFT, action_with({SDLK_LEFT}, {17}));
    EXPECT_EQ(90, platform::volume());
    // 72 * 257 is 72 * 256 + 72 = 18504, the same value in the low and the high byte.
    EXPECT_EQ(72 * 257, platform::last_pcm_request());
    // Nothing was released or reset, so button 17 is still held and one more call steps the volume
    // down again.
    app::live_action();
    EXPECT_EQ(80, platform::volume());
    action_with({}, {16, 17});  // up to 90, then down to 80
    EXPECT_EQ(80, platform::volume());
    action_with({}, {16});
    EXPECT_EQ(90, platform::volume());
}

// A person plays level 0 from the keyboard through the real frame.
TEST_F(FrameTest, HeldArrowKeyMovesTheHeroInLivePlay) {
    files::set_default_config();
    app::install_live_action();
    ASSERT_TRUE(frame::decode_level(shown(), 0));
    shown().live_play = true;
    shown().level = 0;
    frame::start_level_run(shown());
    shown().active = true;
    const engine::Actor& hero = shown().game.actors[engine::HERO];
    const int start_x = hero.x;
    frames(10);
    EXPECT_TRUE(shown().game.bonus_frozen);  // nothing moves before the first action
    EXPECT_EQ(start_x, hero.x);

    ASSERT_TRUE(queue_key(true, SDLK_LEFT));
    frames(10);
    EXPECT_FALSE(shown().game.bonus_frozen);
    EXPECT_LT(hero.x, start_x);
    // Left has to be released, since live_action looks at left before right and would go on
    // returning it.
    ASSERT_TRUE(queue_key(false, SDLK_LEFT));
    ASSERT_TRUE(queue_key(true, SDLK_RIGHT));
    frames(20);
    EXPECT_GT(hero.x, start_x);
    EXPECT_GT(engine::movie_record_length(shown().game), engine::MOVIE_FIRST_PAIR);  // the moves were recorded
    // The shown game outlives this test, so the source must not stay installed.
    shown().action_source = nullptr;
}

}  // namespace
