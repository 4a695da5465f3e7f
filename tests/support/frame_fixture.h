// The real frame loop under the dummy media drivers: a display, an empty
// screen, a tile bank whose tiles are told apart by colour, and the
// program's modes with a hook of the test's in place of MODE_NONE.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include <array>

#include "app/frame_tick.h"
#include "app/mode_table.h"
#include "engine/level.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/shown_game.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"
#include "platform/video.h"
#include "support/engine_fixture.h"
#include "support/queued_events.h"
#include "support/shown.h"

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
        for (int t = 0; t < platform::TILE_COUNT; ++t)
            std::memset(platform::screen.tile_bank[t], tile_colour(t), platform::TILE_BYTES);
        frame::free_all_sprites();
        frame::clear_dirty_rects();
        for (frame::StatusLine& line : frame::state.status_lines)
            line = frame::StatusLine{{}, {}, true};  // as at start-up
        frame::install_mode_table(hooked_modes().data());
        frame::set_mode(frame::MODE_NONE);
        handler_calls = 0;
        on_handler = nullptr;
        shown().active = false;
    }
    void TearDown() override {
        app::stop_timer();
        shown().active = false;
        frame::set_mode(frame::MODE_NONE);
        app::install_modes();
        std::memset(platform::screen.tile_bank, 0, sizeof platform::screen.tile_bank);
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
        ASSERT_TRUE(frame::decode_level(shown(), 0));
        shown().live_play = false;
        shown().level = 0;
        frame::start_level_run(shown());
        shown().active = true;
    }

    static inline int handler_calls = 0;
    static inline int handler_x = 0;
    static inline int handler_y = 0;
    static inline void (*on_handler)() = nullptr;  // what the mode does in its step

    // The pointer's origin, as the frame loop draws the pointer.
    static void hook(frame::ShownGame&) {
        handler_calls += 1;
        handler_x = frame::state.pointer.x - app::POINTER_HALF;
        handler_y = frame::state.pointer.y - app::POINTER_HALF;
        if (on_handler != nullptr) on_handler();
    }

    // The program's table, with the hook as a mode that runs the game.
    static const std::array<frame::Mode, frame::MODE_COUNT>& hooked_modes() {
        static const std::array<frame::Mode, frame::MODE_COUNT> modes = [] {
            std::array<frame::Mode, frame::MODE_COUNT> table;
            for (int i = 0; i < frame::MODE_COUNT; ++i) table[i] = app::MODE_TABLE[i];
            table[frame::MODE_NONE] = frame::Mode{frame::MODE_NONE, nullptr, nullptr, hook, false, false, true, true};
            return table;
        }();
        return modes;
    }
};

}  // namespace test_support
