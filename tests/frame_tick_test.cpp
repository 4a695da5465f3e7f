#include "app/frame_tick.h"
#include "frame/dirty_rects.h"
#include "frame/play_sprites.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/actor.h"
#include "frame/frame_state.h"
#include "frame/shown_game.h"
#include "platform/present.h"
#include "support/frame_fixture.h"
#include "support/queued_events.h"

namespace {

using namespace test_support;

std::string top_line() {
    return std::string(frame::state.status_lines[frame::TOP_STATUS_LINE].text, frame::STATUS_LINE_LENGTH);
}

// Outside the editors the game's pointer is not drawn, and only what changed
// reaches the display: a frame in which nothing changes presents nothing,
// wherever the mouse goes.
TEST_F(FrameTest, QuietFrameOutsideTheEditorsPresentsNothing) {
    ASSERT_TRUE(queue_mouse_motion(100, 200));
    frames(1);
    // The status lines are marked at start but still blank: nothing of them changed.
    EXPECT_EQ(0, frame::state.presented.status_lines);
    EXPECT_EQ(0, frame::state.presented.count);

    ASSERT_TRUE(queue_mouse_motion(300, 50));
    frames(1);
    EXPECT_EQ(0, frame::state.presented.count);
    EXPECT_EQ(0, frame::state.presented.status_lines);
    EXPECT_EQ(0, frame::state.presented.whole_screens);
    EXPECT_EQ(2, handler_calls);
    EXPECT_EQ(288, handler_x);
    EXPECT_EQ(38, handler_y);
    EXPECT_EQ(0, pixel_at(300, 50));

    // The pointer stands still and nothing else moves: nothing is presented,
    // not even the pointer's square, and the media layer is not called.
    const int updates = platform::display_updates();
    frames(5);
    EXPECT_EQ(0, frame::state.presented.count);
    EXPECT_EQ(updates, platform::display_updates());
    // A whole-screen request over an unchanged screen presents nothing either.
    on_handler = frame::request_full_update;
    frames(2);
    EXPECT_EQ(0, frame::state.presented.whole_screens);
    EXPECT_EQ(updates, platform::display_updates());
}

TEST_F(FrameTest, ChangedSquaresReachTheDisplayInOneUpdate) {
    frames(1);
    const int updates = platform::display_updates();
    on_handler = [] {
        platform::fill_square(240, 240, 24, 5);
        frame::push_dirty(240, 240);
        platform::fill_square(480, 96, 24, 6);
        frame::push_dirty(480, 96);
        frame::push_dirty(24, 24);  // listed, but nothing changed there
    };
    frames(1);  // the mode draws in its handler, after this frame's copy
    on_handler = nullptr;
    frames(1);
    ASSERT_EQ(2, frame::state.presented.count);
    EXPECT_EQ(240, frame::state.presented.rects[0].x);
    EXPECT_EQ(480, frame::state.presented.rects[1].x);
    EXPECT_EQ(updates + 1, platform::display_updates());
    const SDL_Surface* display = SDL_GetVideoSurface();
    EXPECT_EQ(5, static_cast<const uint8_t*>(display->pixels)[250 * display->pitch + 250]);
    EXPECT_EQ(6, static_cast<const uint8_t*>(display->pixels)[100 * display->pitch + 490]);
}

TEST_F(FrameTest, PointerIsClampedAndReportsHeldAndNewlyPressedButtons) {
    struct Case {
        int mouse_x, mouse_y;
        int pointer_x, pointer_y;
    };
    const Case cases[] = {{0, 0, 12, 12}, {639, 479, 628, 468}, {320, 5, 320, 12}, {630, 240, 628, 240}};
    for (const Case& c : cases) {
        ASSERT_TRUE(queue_mouse_motion(c.mouse_x, c.mouse_y));
        frames(1);
        EXPECT_EQ(c.pointer_x, frame::state.pointer.x) << c.mouse_x << "," << c.mouse_y;
        EXPECT_EQ(c.pointer_y, frame::state.pointer.y) << c.mouse_x << "," << c.mouse_y;
    }

    ASSERT_TRUE(queue_mouse_button(true, platform::MOUSE_RIGHT, 50, 60));
    frames(1);
    EXPECT_EQ(2, frame::state.pointer.buttons);
    EXPECT_EQ(2, frame::state.pointer.clicks);
    ASSERT_TRUE(queue_mouse_button(true, platform::MOUSE_LEFT, 50, 60));
    frames(1);
    EXPECT_EQ(3, frame::state.pointer.buttons);
    EXPECT_EQ(1, frame::state.pointer.clicks);  // the right button was pressed a frame ago
    ASSERT_TRUE(queue_mouse_button(false, platform::MOUSE_RIGHT, 50, 60));
    ASSERT_TRUE(queue_mouse_button(false, platform::MOUSE_LEFT, 50, 60));
    frames(1);
    EXPECT_EQ(0, frame::state.pointer.buttons);
    EXPECT_EQ(0, frame::state.pointer.clicks);
}

int pushes_this_frame = 0;
int colour_this_frame = 0;
void paint_and_push_many() {
    for (int i = 0; i < pushes_this_frame; ++i) {
        platform::fill_square(24 * (i % 26), 24 * (i / 26), 24, colour_this_frame);
        frame::push_dirty(24 * (i % 26), 24 * (i / 26));
    }
}

TEST_F(FrameTest, SixtyFourSquaresAreCopiedOneByOneAndOneMoreCopiesTheWholeScreen) {
    struct Case {
        int pushes;
        int copied_squares;
        int whole_screens;
    };
    const Case cases[] = {{64, 64, 0}, {65, 0, 1}, {0, 0, 0}};
    frames(1);
    for (const Case& c : cases) {
        pushes_this_frame = c.pushes;
        colour_this_frame += 1;
        on_handler = paint_and_push_many;
        frames(1);  // the mode draws in its handler, after this frame's copy
        on_handler = nullptr;
        frames(1);
        EXPECT_EQ(c.copied_squares, frame::state.presented.count) << c.pushes << " pushes";
        EXPECT_EQ(c.whole_screens, frame::state.presented.whole_screens) << c.pushes << " pushes";
        EXPECT_EQ(0, frame::state.dirty_rects.count);
        EXPECT_FALSE(frame::state.dirty_rects.overflow);
        if (c.copied_squares == 64) {
            EXPECT_EQ(0, frame::state.presented.rects[0].x);  // in the order pushed
            EXPECT_EQ(24, frame::state.presented.rects[1].x);
            EXPECT_EQ(24, frame::state.presented.rects[26].y);
        }
    }
}

TEST(StatusLine, FormatsTheGameStatusIntoSeventyTwoCharacters) {
    struct Case {
        int level;
        long best;
        const char* holder;
        int bonus;
        long score;
        const char* line;
    };
    const Case cases[] = {
        {3, 1200, "ABC", 100, 0,
         "LEVEL 0003       BEST 01200  ABC               BONUS 10000   SCORE 00000"},
        {0, 43450, "FIFTEEN CHARS..", 27, 98765,
         "LEVEL 0000       BEST 43450  FIFTEEN CHARS..   BONUS 02700   SCORE 98765"},
        // A score past five digits pushes the line beyond 72: it is cut there.
        {12, 0, "", 0, 1234567,
         "LEVEL 0012       BEST 00000                    BONUS 00000   SCORE 12345"},
    };
    for (const Case& c : cases) {
        shown().active = true;
        shown().level = c.level;
        shown().game.best_score = static_cast<int32_t>(c.best);
        std::memset(shown().game.best_holder, 0, sizeof shown().game.best_holder);
        std::strncpy(shown().game.best_holder, c.holder, sizeof shown().game.best_holder - 1);
        shown().game.bonus = c.bonus;
        shown().game.score = static_cast<int32_t>(c.score);
        shown().status_changed = 3;
        frame::format_status_line(shown());
        EXPECT_EQ(std::string(c.line), top_line());
        EXPECT_EQ(0, shown().status_changed);
    }
    // Nothing is formatted while no level runs, nor without a change.
    shown().game.score = 11111;
    shown().status_changed = 1;
    shown().active = false;
    frame::format_status_line(shown());
    EXPECT_EQ(1, shown().status_changed);
    shown().active = true;
    shown().status_changed = 0;
    frame::format_status_line(shown());
    EXPECT_EQ(std::string::npos, top_line().find("11111"));
    shown().active = false;
}

TEST_F(FrameTest, LevelZeroReplaysWithItsStatusLineAndSprites) {
    replay_level_zero();
    const engine::Actor& hero = shown().game.actors[engine::HERO];
    const int start_x = hero.x;
    const int start_y = hero.y;
    frames(1);
    EXPECT_EQ(0, top_line().rfind("LEVEL 0000       BEST 43450  ", 0)) << top_line();
    EXPECT_NE(std::string::npos, top_line().find("BONUS 10000   SCORE 00000")) << top_line();
    frames(200);
    EXPECT_TRUE(hero.x != start_x || hero.y != start_y);
    // After a frame the sprites stand on the surface: the hero's image where the hero is.
    ASSERT_NE(nullptr, frame::play_sprite(engine::HERO));
    EXPECT_EQ(hero.x, frame::play_sprite(engine::HERO)->x);
    EXPECT_EQ(hero.y, frame::play_sprite(engine::HERO)->y);
    EXPECT_EQ(tile_colour(frame::play_sprite(engine::HERO)->tile), pixel_at(hero.x + 12, hero.y + 12));
    EXPECT_EQ(frame::SPRITE_VISIBLE | frame::SPRITE_DRAWN, frame::play_sprite(engine::HERO)->flags);
}

TEST_F(FrameTest, OnlyChangedStatusCharactersAreDrawnAndTheirLineCopied) {
    replay_level_zero();
    frames(1);
    const int first_x = frame::STATUS_LINE_X;
    const int last_x = frame::STATUS_LINE_X + 8 * (frame::STATUS_LINE_LENGTH - 1);
    const int y = frame::STATUS_LINE_Y[frame::TOP_STATUS_LINE];
    EXPECT_NE(0, pixel_at(first_x, y));  // 'L' was drawn
    platform::fill_square(first_x, y, 8, 1);  // paint over it and over the score's last digit
    platform::fill_square(last_x, y, 8, 0);
    shown().game.score = 5;
    shown().status_changed = 1;
    frames(1);
    EXPECT_EQ(1, pixel_at(first_x, y));   // unchanged character: not drawn again
    EXPECT_NE(0, pixel_at(last_x, y));    // the new digit is
    EXPECT_EQ(1, frame::state.presented.status_lines);  // the top line; the bottom one stays blank
    frames(1);
    EXPECT_EQ(0, frame::state.presented.status_lines);  // nothing changed since
}

TEST_F(FrameTest, BonusOfOneRunsOutAfterSixtyFramesAndStaysAtZero) {
    replay_level_zero();
    shown().game.bonus_frozen = false;
    shown().game.bonus = 1;
    shown().game.bonus_ticks = 0;
    frames(59);
    EXPECT_EQ(1, shown().game.bonus);
    frames(1);
    EXPECT_EQ(0, shown().game.bonus);
    EXPECT_NE(std::string::npos, top_line().find("BONUS 00000")) << top_line();
    frames(120);
    EXPECT_EQ(0, shown().game.bonus);
    EXPECT_EQ(0, shown().game.bonus_ticks);
}

TEST_F(FrameTest, QuitKeysEndTheProgramWithinTheFrameWithoutTheModeHandler) {
    struct Case {
        const char* name;
        bool tick_first;
        bool (*press)();
    };
    const Case cases[] = {
        {"Alt+q after a tick", true, [] { return queue_keystroke(SDLK_q, KMOD_LALT); }},
        {"Alt+x with no tick", false, [] { return queue_key(true, SDLK_x, KMOD_RALT); }},
        {"window closed", false, queue_window_close},
    };
    for (const Case& c : cases) {
        replay_level_zero();
        frames(2);
        handler_calls = 0;
        const int hero_x = shown().game.actors[engine::HERO].x;
        if (c.tick_first) queue_tick();
        ASSERT_TRUE(c.press());
        EXPECT_EQ(app::FRAME_QUIT, app::frame_tick()) << c.name;
        EXPECT_EQ(0, handler_calls) << c.name;
        EXPECT_EQ(hero_x, shown().game.actors[engine::HERO].x) << c.name;  // no game step either
        platform::reset_input();
        platform::pump_events();
        platform::reset_input();
    }
    // A plain q is no quit key.
    ASSERT_TRUE(queue_keystroke(SDLK_q));
    EXPECT_EQ(app::FRAME_GO_ON, frame());
}

frame::SpriteSlot* first_sprite = nullptr;
frame::SpriteSlot* second_sprite = nullptr;

TEST_F(FrameTest, ReleasedSlotIsNotReusedBeforeTheEraseHasRestoredItsBackground) {
    platform::fill_square(100, 100, 24, 7);  // something under the sprite
    first_sprite = frame::alloc_sprite();
    *first_sprite = frame::SpriteSlot{frame::SPRITE_VISIBLE, 100, 100, 5};
    frames(1);
    EXPECT_EQ(tile_colour(5), pixel_at(110, 110));

    on_handler = [] {
        first_sprite->flags &= ~frame::SPRITE_VISIBLE;
        second_sprite = frame::alloc_sprite();
        second_sprite->x = 300;
        second_sprite->y = 300;
    };
    frames(1);
    EXPECT_NE(first_sprite, second_sprite);
    EXPECT_EQ(frame::SPRITE_DRAWN, first_sprite->flags);

    on_handler = [] { second_sprite = frame::alloc_sprite(); };
    frames(1);
    EXPECT_EQ(first_sprite, second_sprite);  // erased at the start of this frame: free again
    EXPECT_EQ(7, pixel_at(110, 110));
}

TEST_F(FrameTest, LowerSlotsAreOnTopAndBackgroundsComeBackWhereTheyWereSaved) {
    platform::fill_square(200, 200, 24, 9);
    frame::SpriteSlot* top = frame::alloc_sprite();
    frame::SpriteSlot* under = frame::alloc_sprite();
    *top = frame::SpriteSlot{frame::SPRITE_VISIBLE, 200, 200, 3};
    *under = frame::SpriteSlot{frame::SPRITE_VISIBLE, 212, 200, 4};
    frames(1);
    EXPECT_EQ(tile_colour(3), pixel_at(220, 210));  // the overlap shows slot 0
    EXPECT_EQ(tile_colour(4), pixel_at(230, 210));

    // A mode that moves a sprite after it was drawn leaves no trace behind.
    first_sprite = top;
    on_handler = [] { first_sprite->x = 400; };
    frames(1);
    on_handler = nullptr;
    frames(1);
    EXPECT_EQ(9, pixel_at(205, 210));
    EXPECT_EQ(tile_colour(3), pixel_at(410, 210));
    EXPECT_EQ(tile_colour(4), pixel_at(230, 210));
}

TEST_F(FrameTest, RealTimerDrivesFramesUntilStopped) {
    EXPECT_FALSE(app::timer_running());
    ASSERT_TRUE(app::start_timer());
    ASSERT_TRUE(app::start_timer());  // a second start keeps the one timer
    EXPECT_TRUE(app::timer_running());
    const uint8_t before = frame::state.frame_counter;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(app::FRAME_GO_ON, app::frame_tick());
    EXPECT_EQ(static_cast<uint8_t>(before + 3), frame::state.frame_counter);
    EXPECT_EQ(3, handler_calls);
    app::stop_timer();
    EXPECT_FALSE(app::timer_running());
}

TEST_F(FrameTest, AltReturnSwapsWindowAndFullScreenAndCopiesTheWholeScreen) {
    frames(1);
    const bool before = platform::is_fullscreen();
    ASSERT_TRUE(queue_keystroke(SDLK_RETURN, KMOD_LALT));
    frames(1);
#ifdef QUARRIMOX_HANDHELD
    EXPECT_TRUE(platform::is_fullscreen());
    EXPECT_EQ(0, frame::state.presented.whole_screens);
    EXPECT_EQ(2, handler_calls);  // Alt+Return is no quit key
#else
    EXPECT_NE(before, platform::is_fullscreen());
    EXPECT_EQ(1, frame::state.presented.whole_screens);
    // Full screen centres the screen in black borders: the pointer is mapped
    // back onto the screen, and clamped as ever when it is in a border.
    const int left = platform::display_offset_x();
    const int top = platform::display_offset_y();
    ASSERT_TRUE(queue_mouse_motion(left + 100, top + 50));
    frames(1);
    EXPECT_EQ(100, frame::state.pointer.x);
    EXPECT_EQ(50, frame::state.pointer.y);
    ASSERT_TRUE(queue_mouse_motion(0, 0));
    frames(1);
    EXPECT_EQ(12, frame::state.pointer.x);
    EXPECT_EQ(12, frame::state.pointer.y);
    ASSERT_TRUE(queue_keystroke(SDLK_RETURN, KMOD_LALT));
    frames(1);
    EXPECT_EQ(before, platform::is_fullscreen());
    EXPECT_EQ(0, platform::display_offset_x());
    EXPECT_EQ(5, handler_calls);
#endif
}

}  // namespace
