// The screen of level 0's run replayed in attract mode, through the real frame
// loop with tiles and glyphs told apart by colour, at a few frames.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/surface.h"
#include "support/game_session.h"

using namespace test_support;

namespace {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

// The rows below the player line hold attract mode's blinking invitation to
// play: they are hashed as blank rows, so the picture is the play field's.
constexpr int PROMPT_ROWS_TOP = 456;

uint32_t screen_hash() {
    uint32_t hash = 0x811c9dc5u;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        const uint8_t* row = platform::screen_row(y);
        for (int x = 0; x < SCREEN_WIDTH; ++x) hash = (hash ^ (y < PROMPT_ROWS_TOP ? row[x] : 0)) * 0x01000193u;
    }
    return hash;
}

class ReplayPicture : public GameSession {};

TEST_F(ReplayPicture, LevelZeroLooksAsItAlwaysHas) {
    // FNV-1a of the 640 x 480 screen after the given number of frames, fixed
    // once from a known-good build: any change to how the run looks fails.
    const struct {
        int frame;
        uint32_t hash;
    } checkpoints[] = {
        {1, 833417941u},     {150, 791542213u},   {700, 4180869541u},  {1500, 93991525u},
        {2600, 3645186341u}, {3500, 216450853u},  {4380, 2382005549u},
    };
    start();
    int done = 0;
    for (const auto& c : checkpoints) {
        frames(c.frame - done);
        done = c.frame;
        EXPECT_EQ(c.hash, screen_hash()) << "after frame " << c.frame;
    }
}

}  // namespace
