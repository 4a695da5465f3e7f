/*
 * Holds the screen's pixels in one static array, its rows adjacent without padding.
 */
#include "platform/surface.h"

namespace platform {

namespace {
uint8_t memory_screen[SCREEN_HEIGHT][SCREEN_WIDTH];
}  // namespace

const Surface screen = {&memory_screen[0][0], SCREEN_WIDTH};

uint8_t* screen_row(int y) { return screen.pixels + y * screen.pitch; }

}  // namespace platform
