// The screen palette: the 768 bytes last given to the display.
#pragma once
#include <cstdint>

namespace platform {

constexpr int PALETTE_BYTES = 256 * 3;  // red, green, blue per entry

extern uint8_t current_palette[PALETTE_BYTES];

}  // namespace platform
