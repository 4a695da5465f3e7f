// The real frame loop under the dummy media drivers: a display, an empty
// screen, a tile bank whose tiles are told apart by colour, and a ModeHandler
// the test can hook into.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "app/frame_tick.h"
#include "frame/shown_game.h"
#include "engine/level.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"
#include "platform/video.h"
#include "support/engine_fixture.h"
#include "support/queued_events.h"

namespace test_support {

// Every pixel of tile t has this colour; the background stays 0.
inline uint8_t tile_colour(int tile) { return static_cast<uint8_t>(20 + tile % 200); }

inline uint8_t pixel_at(int x, int y) { return platform::screen_row(y)[x]; }

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::init_video(false);
        ASSERT_TRUE(platform::video_ready());
        platform::pump_events();  // whatever the media layer queued at start
        platform::reset_input();
        platform::clear_screen();
        for (int t = 0; t < platform::TILE_COUNT; ++t) std::memset(platform::tile_bank[t], tile_colour(t), platform::TILE_BYTES);
        frame::free_all_sprites();
        frame::clear_dirty_rects();
        for (frame::StatusLine& line : frame::status_lines) line = frame::StatusLine{{}, {}, true};  // as at start-up
        frame::mode_handler = hook;
        handler_calls = 0;
        on_handler = nullptr;
        frame::game_active = false;
    }
    void TearDown() override {
        app::stop_timer();
        frame::game_active = false;
        frame::mode_handler = nullptr;
        std::memset(platform::tile_bank, 0, sizeof platform::tile_bank);
        platform::shutdown_video();
    }

    // One frame on a pushed tick.
    static int frame() {
        queue_tick();
        return app::frame_tick();
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) ASSERT_EQ(app::FRAME_GO_ON, frame());
    }

    // Level 0 replaying its built-in movie, as attract mode starts it.
    static void replay_level_zero() {
        ASSERT_TRUE(frame::decode_level(0));
        frame::live_play = false;
        frame::current_level = 0;
        frame::prepare_level();
        frame::game_active = true;
    }

    static inline int handler_calls = 0;
    static inline int handler_x = 0;
    static inline int handler_y = 0;
    static inline void (*on_handler)() = nullptr;  // what the mode does in its handler

    static void hook(int x, int y) {
        handler_calls += 1;
        handler_x = x;
        handler_y = y;
        if (on_handler != nullptr) on_handler();
    }
};

}  // namespace test_support
