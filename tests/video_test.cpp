#include "platform/video.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/draw.h"
#include "platform/palette.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"

namespace {

using namespace platform;

class VideoTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (video_ready()) shutdown_video();
    }
};

TEST_F(VideoTest, ScreenBecomesTheDisplaySurfaceAndBackAMemoryBuffer) {
    init_video(false);
    ASSERT_TRUE(video_ready());
    // The desktop opens a window when asked; the handheld is always full screen.
    EXPECT_EQ(DEFAULT_FULLSCREEN, is_fullscreen());
    SDL_Surface* display = SDL_GetVideoSurface();
    ASSERT_NE(nullptr, display);
    EXPECT_EQ(SCREEN_WIDTH, display->w);
    EXPECT_EQ(SCREEN_HEIGHT, display->h);
    EXPECT_EQ(8, display->format->BitsPerPixel);
    EXPECT_EQ(SDL_DISABLE, SDL_ShowCursor(SDL_QUERY));

    fill_square(30, 40, 5, 77);
    update_cell(24, 24);
    const uint8_t* pixels = static_cast<const uint8_t*>(display->pixels);
    EXPECT_EQ(77, pixels[40 * display->pitch + 30]);
    EXPECT_EQ(77, pixels[44 * display->pitch + 34]);

    shutdown_video();
    EXPECT_FALSE(video_ready());
    fill_square(0, 0, 2, 5);  // drawing still works without a display
    EXPECT_EQ(5, screen_row(1)[1]);
}

TEST_F(VideoTest, PaletteReachesTheDisplay) {
    init_video(false);
    std::vector<uint8_t> rgb(PALETTE_BYTES, 0);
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
    merged_palette.count = 40;
    init_video(false);
    EXPECT_EQ(1, merged_palette.count);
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
    EXPECT_EQ(9, screen_row(123)[123]);
    EXPECT_EQ(99, SDL_GetVideoSurface()->format->palette->colors[9].r);
    ASSERT_TRUE(toggle_fullscreen());
    EXPECT_FALSE(is_fullscreen());
    EXPECT_EQ(9, screen_row(100)[100]);
    update_screen();
}
#endif

TEST(VideoDeathTest, MediaLayerThatCannotStartEndsWithStatus1) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            init_video(false);
        },
        ::testing::ExitedWithCode(EXIT_MEDIA_LAYER), "^Couldn't initialize SDL: .+\n");
}

}  // namespace
