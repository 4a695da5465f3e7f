/*
 * Holds the one screen object; screen_row does not range-check y.
 */
#include "platform/surface.h"

#include "platform/screen.h"

namespace platform {

Screen screen;

uint8_t* screen_row(int y) { return screen.pixels[y]; }

}  // namespace platform
