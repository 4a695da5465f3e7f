/*
 * Checks how key symbols and joystick buttons become the game's key codes, and how SDL events
 * become the input state that a frame reads. The fixture's helpers put hand-made events into SDL's
 * queue, pump_events moves them into the shared input state, and the tests then query that state.
 * Two records of keys are kept apart: the list of presses, which begin_frame_input empties, and
 * the set of held keys, which lasts until a release with the same code. The last tests cover the
 * frame timer's tick and the calls that block until an event arrives.
 */
#include "platform/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/key_tables.h"
#include "platform/timer.h"

namespace {

using namespace platform;

TEST(TranslateKey, TablesAndModifiers) {
    struct Case {
        int symbol;
        int modifiers;
        int code;
    };
    // Alt adds 512 to the code found with or without Shift: 'q' is 113, giving 625, and Return is
    // 13, giving 525. For F1 to F10 and the arrows shown, Shift adds 64, as in 384 to 448. The
    // keypad's 7 stays '7' under Shift.
    const Case cases[] = {
        {SDLK_a, KMOD_NONE, 'a'},
        {SDLK_a, KMOD_LSHIFT, 'A'},
        {SDLK_z, KMOD_RSHIFT, 'Z'},
        {SDLK_a, KMOD_LCTRL, 'a'},  // Control is not looked at
        {SDLK_a, KMOD_CAPS, 'a'},   // nor Caps Lock
        {SDLK_q, KMOD_LALT, 625},
        {SDLK_x, KMOD_RALT, 632},
        {SDLK_c, KMOD_LALT, 611},
        {SDLK_q, KMOD_LALT | KMOD_LSHIFT, 593},  // 'Q' + 512
        {SDLK_1, KMOD_NONE, '1'},
        {SDLK_1, KMOD_LSHIFT, '!'},
        {SDLK_0, KMOD_LSHIFT, ')'},
        {SDLK_1, KMOD_LALT, 561},
        {SDLK_BACKQUOTE, KMOD_LSHIFT, '~'},
        {SDLK_QUOTE, KMOD_LSHIFT, '"'},
        {SDLK_KP7, KMOD_NONE, '7'},
        {SDLK_KP7, KMOD_LSHIFT, '7'},
        {SDLK_KP0, KMOD_NONE, '0'},
        {SDLK_RETURN, KMOD_NONE, 13},
        {SDLK_RETURN, KMOD_RALT, 525},
        {SDLK_ESCAPE, KMOD_LSHIFT, 27},
        {SDLK_DELETE, KMOD_NONE, 127},
        {SDLK_F1, KMOD_NONE, 384},
        {SDLK_F10, KMOD_NONE, 393},
        {SDLK_F1, KMOD_LSHIFT, 448},
        {SDLK_F10, KMOD_RSHIFT, 457},
        {SDLK_LEFT, KMOD_NONE, 400},
        {SDLK_DOWN, KMOD_NONE, 403},
        {SDLK_LEFT, KMOD_LSHIFT, 464},
        {SDLK_DOWN, KMOD_LSHIFT, 467},
        {SDLK_PAGEUP, KMOD_LSHIFT, 404},
        {SDLK_HOME, KMOD_NONE, 406},
        {SDLK_END, KMOD_NONE, 407},
        {SDLK_LALT, KMOD_LALT, 408 + 512},
        {SDLK_RSHIFT, KMOD_RSHIFT, 411},
        {SDLK_RCTRL, KMOD_NONE, 414},
        {SDLK_SPACE, KMOD_NONE, ' '},
        // Keys without a row.
        {SDLK_BACKSLASH, KMOD_NONE, -1},
        {SDLK_F11, KMOD_NONE, -1},
        {SDLK_INSERT, KMOD_NONE, -1},
        {SDLK_CAPSLOCK, KMOD_NONE, -1},
        {SDLK_KP_PLUS, KMOD_NONE, -1},
        {SDLK_BACKSLASH, KMOD_LALT, -1},  // Alt is not added to -1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, translate_key(c.symbol, c.modifiers)) << "symbol " << c.symbol << " modifiers " << c.modifiers;
    }
}

TEST(KeyTables, JoystickButtonsMeetKeyboardRowsFirst) {
    // Button numbers are looked up in the same table as key symbols. 8, 9 and 13 are also SDL's
    // Backspace, Tab and Return, so those rows answer with the same number; buttons without a row
    // give -1.
    const int expected[18] = {'8', -1, '4', -1, '5', -1, '6', -1, 8, 9, '7', '9', -1, 13, -1, -1, -1, -1};
    for (int button = 0; button < 18; ++button) EXPECT_EQ(expected[button], lookup_unshifted(button)) << button;
}

// Input driven through the media layer's own event queue.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER));
        // Reset on both sides of the pump: the first gives the pump a clean state to write to, the
        // second drops what SDL's own start-up events left there, so that counts begin at zero.
        reset_input();
        pump_events();  // whatever the media layer queued at start
        reset_input();
    }
    void TearDown() override { SDL_Quit(); }

    // SDL copies the event into its queue, so the callers may pass a local variable. The cast is
    // needed because SDL_PushEvent takes a pointer to non-const.
    static void push(const SDL_Event& event) { ASSERT_EQ(0, SDL_PushEvent(const_cast<SDL_Event*>(&event))); }
    // The modifiers are sent exactly as given; an earlier Shift press does not add itself to later
    // events. A test must therefore pass the state it wants with each key.
    static void key(bool down, int symbol, int modifiers = KMOD_NONE) {
        SDL_Event e;
        memset(&e, 0, sizeof e);
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = static_cast<SDLKey>(symbol);
        e.key.keysym.mod = static_cast<SDLMod>(modifiers);
        push(e);
    }
    static void button(bool down, int number) {
        SDL_Event e;
        memset(&e, 0, sizeof e);
        e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.jbutton.button = static_cast<Uint8>(number);
        push(e);
    }
    static void mouse_button(bool down, int number, int x, int y) {
        SDL_Event e;
        memset(&e, 0, sizeof e);
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.button = static_cast<Uint8>(number);
        e.button.x = static_cast<Uint16>(x);
        e.button.y = static_cast<Uint16>(y);
        push(e);
    }
    static void simple(Uint8 type) {
        SDL_Event e;
        memset(&e, 0, sizeof e);
        e.type = type;
        push(e);
    }
};

TEST_F(InputTest, ShiftedPressOutlivesAnUnshiftedRelease) {
    key(true, SDLK_LSHIFT, KMOD_LSHIFT);
    key(true, SDLK_a, KMOD_LSHIFT);
    key(false, SDLK_LSHIFT, KMOD_NONE);
    key(false, SDLK_a, KMOD_NONE);  // translates to 97, which is not held
    pump_events();
    // The Shift press is listed as a key of its own, ahead of 'A', hence two presses.
    EXPECT_EQ(2, pressed_count());
    EXPECT_EQ(KEY_LEFT_SHIFT, first_pressed_key());
    EXPECT_TRUE(key_pressed('A'));
    EXPECT_FALSE(key_pressed('a'));
    EXPECT_TRUE(key_held('A'));
    EXPECT_FALSE(key_held(KEY_LEFT_SHIFT));

    begin_frame_input();
    // The stuck 'A' is cleared by a release that translates to the same code, 65, which needs
    // Shift down at the release too.
    key(true, SDLK_a, KMOD_LSHIFT);
    key(false, SDLK_a, KMOD_LSHIFT);
    pump_events();
    EXPECT_FALSE(key_held('A'));
}

TEST_F(InputTest, HeldKeyIsPressedOnlyInTheFrameOfItsKeyDown) {
    key(true, SDLK_HOME);
    pump_events();
    EXPECT_TRUE(key_pressed(KEY_HOME));
    EXPECT_TRUE(key_held(KEY_HOME));
    for (int frame = 0; frame < 3; ++frame) {
        begin_frame_input();
        pump_events();
        EXPECT_FALSE(key_pressed(KEY_HOME));
        EXPECT_TRUE(key_held(KEY_HOME));
        EXPECT_EQ(0, pressed_count());
        // -1 stands for an empty list here, yet a button without a code is listed as -1 too, so
        // pressed_count is what tells the two apart.
        EXPECT_EQ(-1, first_pressed_key());
    }
    key(false, SDLK_HOME);
    pump_events();
    EXPECT_FALSE(key_held(KEY_HOME));
}

TEST_F(InputTest, RepeatedPressesAreListedTwiceButHeldOnce) {
    key(true, SDLK_b);
    key(true, SDLK_b);
    key(true, SDLK_c);
    pump_events();
    EXPECT_EQ(3, pressed_count());
    EXPECT_EQ('b', first_pressed_key());
    // One release is enough after two presses, because the held set stores a code once however
    // often it is pressed.
    key(false, SDLK_b);
    pump_events();
    EXPECT_FALSE(key_held('b'));
    EXPECT_TRUE(key_held('c'));
}

TEST_F(InputTest, FullListAndFullSetDropNewCodes) {
    // 130 distinct codes: letters and digits, plain, with Shift, with Alt.
    const int symbols[] = {SDLK_a, SDLK_b, SDLK_c, SDLK_d, SDLK_e, SDLK_f, SDLK_g, SDLK_h, SDLK_i, SDLK_j, SDLK_k,
                           SDLK_l, SDLK_m, SDLK_n, SDLK_o, SDLK_p, SDLK_q, SDLK_r, SDLK_s, SDLK_t, SDLK_u, SDLK_v,
                           SDLK_w, SDLK_x, SDLK_y, SDLK_z, SDLK_0, SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_5, SDLK_6,
                           SDLK_7, SDLK_8, SDLK_9};
    const int modifiers[] = {KMOD_NONE, KMOD_LSHIFT, KMOD_LALT, KMOD_LALT | KMOD_LSHIFT};
    // 36 symbols times 4 modifier sets gives 144 codes, 16 more than the 128 that fit.
    int codes[144];
    int count = 0;
    for (int m : modifiers) {
        for (int s : symbols) {
            codes[count++] = translate_key(s, m);
            key(true, s, m);
        }
        // Each round queues 36 events. No begin_frame_input comes between the rounds, so the
        // presses pile up across the four pumps as if in one frame.
        pump_events();  // the media layer's queue is shorter than our lists
    }
    EXPECT_EQ(PRESSED_CAPACITY, pressed_count());
    // Codes are kept in order of arrival, so index 127 is the last to fit and 128 the first
    // dropped. Index 127 is 3 * 36 + 19: the fourth modifier set with 't'.
    EXPECT_TRUE(key_pressed(codes[127]));
    EXPECT_FALSE(key_pressed(codes[128]));
    EXPECT_TRUE(key_held(codes[127]));
    EXPECT_FALSE(key_held(codes[128]));
    // Releasing one makes room in the held set again.
    key(false, symbols[0], KMOD_NONE);
    // Index 3 * 36 + 35 = 143, a code dropped in the last round. It now takes the place that the
    // release of 'a' freed. The press list is still full, so the held set is what gets checked.
    key(true, symbols[35], KMOD_LALT | KMOD_LSHIFT);
    pump_events();
    EXPECT_TRUE(key_held(codes[143]));
}

TEST_F(InputTest, TheHandheldsButtonsBecomeKeyCodesAndButtonStates) {
    input.joystick_layout = JoystickLayout::HANDHELD;
    button(true, 10);
    button(true, 13);
    button(true, 16);
    pump_events();
    EXPECT_EQ(3, pressed_count());
    EXPECT_EQ('7', first_pressed_key());
    EXPECT_TRUE(key_pressed(KEY_RETURN));
    // Button 16 has no key code, but its press is still listed, as -1, and counts towards the
    // three.
    EXPECT_TRUE(key_pressed(-1));
    EXPECT_TRUE(key_held('7'));
    update_joystick();
    EXPECT_TRUE(joystick_button(13));
    EXPECT_FALSE(joystick_button(8));

    button(false, 13);
    pump_events();
    EXPECT_FALSE(key_held(KEY_RETURN));
    // The release reaches the button state through pump_events; update_joystick is not called
    // again in between.
    EXPECT_FALSE(joystick_button(13));
    EXPECT_TRUE(joystick_button(10));
    // The layout belongs to the shared input object, which outlives this test, so it is put back
    // for the tests that follow.
    input.joystick_layout = DEFAULT_JOYSTICK_LAYOUT;
}

TEST_F(InputTest, MousePositionAndButtonMasks) {
    SDL_Event motion;
    memset(&motion, 0, sizeof motion);
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 123;
    motion.motion.y = 45;
    push(motion);
    pump_events();
    EXPECT_EQ(123, mouse_x());
    EXPECT_EQ(45, mouse_y());

    mouse_button(true, MOUSE_RIGHT, 200, 300);
    pump_events();
    // No motion event was sent for this point: a button event carries its own position and moves
    // the pointer as well.
    EXPECT_EQ(200, mouse_x());
    EXPECT_EQ(300, mouse_y());
    EXPECT_TRUE(mouse_held(MOUSE_RIGHT));
    EXPECT_TRUE(mouse_clicked(MOUSE_RIGHT));
    EXPECT_FALSE(mouse_held(MOUSE_LEFT));

    begin_frame_input();
    pump_events();
    EXPECT_TRUE(mouse_held(MOUSE_RIGHT));
    EXPECT_FALSE(mouse_clicked(MOUSE_RIGHT));

    // Pressed and released within one frame: clicked, no longer held.
    mouse_button(true, MOUSE_LEFT, 10, 20);
    mouse_button(false, MOUSE_LEFT, 11, 21);
    pump_events();
    EXPECT_TRUE(mouse_clicked(MOUSE_LEFT));
    EXPECT_FALSE(mouse_held(MOUSE_LEFT));
    // The release came last, so its position stands, not the press's 10.
    EXPECT_EQ(11, mouse_x());
}

TEST_F(InputTest, TickAndCloseRequestAreNotedButEndNothing) {
    simple(SDL_QUIT);
    pump_events();
    EXPECT_TRUE(input.report.quit_requested);
    EXPECT_FALSE(input.report.tick_arrived);
    // A close request sets its flag and nothing else seen here: it is not listed as a key, and
    // pumping goes on normally afterwards.
    EXPECT_EQ(0, pressed_count());

    post_tick_event();
    pump_events();
    EXPECT_TRUE(input.report.tick_arrived);
}

TEST_F(InputTest, BlockingWaitReturnsWithTheTimersTick) {
    ASSERT_TRUE(start_frame_timer());
    int waits = 0;
    // The wait may return for some other event first, so it repeats until the tick is noted. The
    // timer must be running by then, or nothing would end the loop.
    while (!input.report.tick_arrived) {
        wait_and_pump_events();
        ++waits;
    }
    stop_frame_timer();
    EXPECT_GE(waits, 1);
}

TEST_F(InputTest, BlockingWaitTakesEveryWaitingEvent) {
    key(true, SDLK_d);
    key(true, SDLK_e);
    post_tick_event();
    // The tick is queued behind two keys. A wait that took one event per call would leave it, and
    // the second key, for later.
    wait_and_pump_events();
    EXPECT_EQ(2, pressed_count());
    EXPECT_TRUE(input.report.tick_arrived);
}

TEST_F(InputTest, WaitForEventLeavesTheKeyForTheNextFrame) {
    key(true, SDLK_SPACE);
    wait_for_event();
    // This empties the press list, so the key is seen below only if wait_for_event left its event
    // in the queue instead of taking it into the old frame.
    begin_frame_input();
    pump_events();
    EXPECT_TRUE(key_pressed(KEY_SPACE));
}

}  // namespace
