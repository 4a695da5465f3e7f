// The 640 x 480 screen of 8-bit palette indices that everything draws on. It
// is a buffer in memory, in the game, the headless tools and the tests alike;
// presenting copies its changed rows to the display (platform/present.h).
#pragma once
#include <cstdint>

namespace platform {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

// Row y of the screen.
uint8_t* screen_row(int y);

}  // namespace platform
