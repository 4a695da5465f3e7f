/*
 * Checks the path from the drawn screen to the media layer's display: drawing changes the
 * program's own screen, and only an update or a presented area carries it over. Tests that open
 * the display share one fixture, which closes it again, while the scale and layout arithmetic is
 * checked from tables without any display. The start-up failures end the process, so they run as
 * death tests in a child.
 */
#include "platform/video.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/display_layout.h"
#include "platform/draw.h"
#include "platform/palette.h"
#include "platform/present.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"

namespace {

using namespace platform;

class VideoTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A test may shut the video down itself, so only a display still open is closed here.
        if (video_ready()) shutdown_video();
    }
};

TEST_F(VideoTest, UpdatesCopyTheScreenToTheDisplayWhichOutlivesNoDrawing) {
    init_video(false);
    ASSERT_TRUE(video_ready());
    // The desktop opens a window when asked; the handheld is always full screen.
    EXPECT_EQ(DEFAULT_FULLSCREEN, is_fullscreen());
    SDL_Surface* display = SDL_GetVideoSurface();
    ASSERT_NE(nullptr, display);
    EXPECT_EQ(SCREEN_WIDTH, display->w);
    EXPECT_EQ(SCREEN_HEIGHT, display->h);
    EXPECT_EQ(8, display->format->BitsPerPixel);

    clear_screen();
    // Brings the display to colour 0 first, so that the 0 expected below can only mean the square
    // has not been presented.
    update_screen();
    fill_square(30, 40, 5, 77);
    const uint8_t* pixels = static_cast<const uint8_t*>(display->pixels);
    // At 8 bits a pixel, one byte is one palette index; rows are pitch bytes apart, which may be
    // more than the width.
    EXPECT_EQ(0, pixels[40 * display->pitch + 30]);  // drawn, not yet presented
    update_cell(24, 24);
    EXPECT_EQ(77, pixels[40 * display->pitch + 30]);
    // The square covers 30 to 34 across and 40 to 44 down, so this is its far corner.
    EXPECT_EQ(77, pixels[44 * display->pitch + 34]);

    shutdown_video();
    EXPECT_FALSE(video_ready());
    fill_square(0, 0, 2, 5);  // drawing still works without a display
    EXPECT_EQ(5, screen_row(1)[1]);
    update_screen();  // and presenting does nothing
}

TEST_F(VideoTest, OnlyAreasThatChangedAreKept) {
    init_video(false);
    clear_screen();
    update_screen();
    fill_square(100, 100, 24, 3);
    // An unchanged area, the changed one, one hanging over the left and bottom edges, and one
    // wholly to the right of the 640 pixel wide screen.
    ScreenArea areas[] = {{0, 0, 24, 24}, {100, 100, 24, 24}, {-10, 470, 40, 40}, {700, 0, 10, 10}};
    const int updates = display_updates();
    ASSERT_EQ(1, present_areas(areas, 4));
    // The kept area has moved from index 1 to the front of the caller's array, which is therefore
    // overwritten by the call.
    EXPECT_EQ(100, areas[0].x);
    EXPECT_EQ(updates + 1, display_updates());
    // Passes that same kept area again; the first call has already brought the display level with
    // the screen.
    EXPECT_EQ(0, present_areas(areas, 1));  // the same again: nothing
    EXPECT_EQ(updates + 1, display_updates());
}

TEST(WindowScale, LargestWholeScaleThatFitsTheUsableArea) {
    struct Case {
        int width, height, scale;
    };
    // The width may fit exactly, but the height needs room to spare: 1280x1024 takes 2x
    // (1280x960), while 1280x960 itself stays at 1x. The scale does not drop below 1, even at
    // 320x200.
    const Case cases[] = {
        {1920, 1080, 2}, {1920, 1040, 2}, {1280, 1024, 2}, {1280, 960, 1}, {1366, 768, 1},
        {2560, 1440, 2}, {2560, 1600, 3}, {3840, 2160, 4}, {640, 480, 1}, {320, 200, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.scale, fitting_window_scale(c.width, c.height)) << c.width << "x" << c.height;
    }
}

TEST(FullScreenLayout, WholeScaleWithTheScreenCentredInBlackBorders) {
    struct Case {
        int width, height;
        DisplayLayout layout;
    };
    // The mode is the desktop size divided by the scale, and each offset is half of what 640x480
    // leaves over, rounded down. For 2560x1440 at 3x that is 853x480, and (853 - 640) / 2 gives
    // 106. Unlike a window, full screen may use the height exactly.
    const Case cases[] = {
        {1920, 1080, {960, 540, 160, 30}},   // 2x, borders all round
        {2560, 1440, {853, 480, 106, 0}},    // 3x, borders left and right
        {1280, 1024, {640, 512, 0, 16}},     // 2x would not fit the width
        {1024, 768, {1024, 768, 192, 144}},  // 1x
        {640, 480, {640, 480, 0, 0}},
        {320, 240, {640, 480, 0, 0}},        // smaller than the screen: shrunk by the media layer
    };
    for (const Case& c : cases) {
        const DisplayLayout got = full_screen_layout(c.width, c.height);
        EXPECT_EQ(c.layout.mode_width, got.mode_width) << c.width << "x" << c.height;
        EXPECT_EQ(c.layout.mode_height, got.mode_height) << c.width << "x" << c.height;
        EXPECT_EQ(c.layout.offset_x, got.offset_x) << c.width << "x" << c.height;
        EXPECT_EQ(c.layout.offset_y, got.offset_y) << c.width << "x" << c.height;
    }
}

TEST_F(VideoTest, PaletteReachesTheDisplay) {
    init_video(false);
    std::vector<uint8_t> rgb(PALETTE_BYTES, 0);
    // Three bytes to a colour, red first, so colour 200 starts at byte 600.
    rgb[3 * 200] = 10;
    rgb[3 * 200 + 1] = 20;
    rgb[3 * 200 + 2] = 30;
    set_palette(rgb.data());
    const SDL_Color& colour = SDL_GetVideoSurface()->format->palette->colors[200];
    EXPECT_EQ(10, colour.r);
    EXPECT_EQ(20, colour.g);
    EXPECT_EQ(30, colour.b);
}

TEST_F(VideoTest, StartResetsTheMergedPalette) {
    // Stands for a count left over from earlier use; it has to be set before init_video, which
    // must discard it.
    screen.merged_palette.count = 40;
    init_video(false);
    EXPECT_EQ(1, screen.merged_palette.count);
}

#ifndef QUARRIMOX_HANDHELD
TEST_F(VideoTest, FullScreenToggleKeepsPixelsAndPalette) {
    init_video(false);
    std::vector<uint8_t> rgb(PALETTE_BYTES, 0);
    rgb[3 * 9] = 99;
    set_palette(rgb.data());
    fill_square(100, 100, 24, 9);

    ASSERT_TRUE(toggle_fullscreen());
    EXPECT_TRUE(is_fullscreen());
    // Far corner of the 24 pixel square, which ends at 123; the program's screen must survive the
    // change of mode.
    EXPECT_EQ(9, screen_row(123)[123]);
    // The surface is asked for again after each toggle, since setting a video mode may replace it
    // and its palette.
    EXPECT_EQ(99, SDL_GetVideoSurface()->format->palette->colors[9].r);
    // Presented into the middle of the full-screen mode.
    update_screen();
    const SDL_Surface* display = SDL_GetVideoSurface();
    // The display can be larger than the screen in full screen, so screen position 100,100 is
    // found there shifted by the offsets.
    const int x = 100 + display_offset_x();
    const int y = 100 + display_offset_y();
    EXPECT_EQ(9, static_cast<const uint8_t*>(display->pixels)[y * display->pitch + x]);
    ASSERT_TRUE(toggle_fullscreen());
    EXPECT_FALSE(is_fullscreen());
    EXPECT_EQ(9, screen_row(100)[100]);
    EXPECT_EQ(99, SDL_GetVideoSurface()->format->palette->colors[9].r);
    update_screen();
}
#endif

TEST(VideoDeathTest, MediaLayerThatCannotStartEndsWithStatus1) {
    // The child starts the test binary afresh instead of forking in the middle of a process that
    // may have threads running. Environment changes made inside the death statement stay in the
    // child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            init_video(false);
        },
        ::testing::ExitedWithCode(EXIT_MEDIA_LAYER),
        "^Couldn't initialize SDL: .+; start the game from a desktop session.*\n");
}

// Without a display the media layer would draw into memory, and the game
// would run on unseen; unless a driver without a window is asked for by
// name, it stops at once and names the display it tried.
TEST(VideoDeathTest, NoDisplayEndsStartUpWithTheDisplayNamed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* display;  // null: unset
        const char* message;
    };
    // The messages are regular expressions, hence the escaped brackets round DISPLAY. The second
    // case relies on no X server answering at :97.
    const Case cases[] = {
        {nullptr, "quarrimox: cannot open a window: DISPLAY is not set .*; start the game from a desktop session"},
        {":97", "quarrimox: cannot open a window on the X display :97 \\(DISPLAY\\): .*; start the game from a "
                "desktop session"},
    };
    for (const Case& c : cases) {
        // The driver variable is removed because the dummy driver would start without a window,
        // and the Wayland one so that only DISPLAY decides. Should init_video return, exit status
        // 0 fails the expectation and the printed line shows why.
        EXPECT_EXIT(
            {
                unsetenv("SDL_VIDEODRIVER");
                unsetenv("WAYLAND_DISPLAY");
                if (c.display != nullptr) {
                    setenv("DISPLAY", c.display, 1);
                } else {
                    unsetenv("DISPLAY");
                }
                init_video(false);
                std::fprintf(stderr, "started without a window\n");
                std::exit(0);
            },
            ::testing::ExitedWithCode(EXIT_MEDIA_LAYER), c.message)
            << (c.display != nullptr ? c.display : "unset");
    }
}

}  // namespace
