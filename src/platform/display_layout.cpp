/*
 * Sizes are worked out by whole-number division of the desktop by the screen; the results are only
 * returned, and nothing here touches the display.
 */
#include "platform/display_layout.h"

#include <algorithm>

#include "platform/surface.h"

namespace platform {

int fitting_window_scale(int usable_width, int usable_height) {
    const int by_width = usable_width / SCREEN_WIDTH;
    const int by_height = (usable_height - WINDOW_FRAME_ALLOWANCE) / SCREEN_HEIGHT;
    return std::clamp(std::min(by_width, by_height), 1, MAX_WINDOW_SCALE);
}

DisplayLayout window_layout() { return DisplayLayout{SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0}; }

DisplayLayout full_screen_layout(int desktop_width, int desktop_height) {
    const int scale = std::min(desktop_width / SCREEN_WIDTH, desktop_height / SCREEN_HEIGHT);
    if (scale < 1) return window_layout();
    // A 1920 x 1080 desktop allows 3 across but 2 down: scale 2, mode 960 x 540, offsets 160 and
    // 30.
    const int width = desktop_width / scale;
    const int height = desktop_height / scale;
    return DisplayLayout{width, height, (width - SCREEN_WIDTH) / 2, (height - SCREEN_HEIGHT) / 2};
}

}  // namespace platform
