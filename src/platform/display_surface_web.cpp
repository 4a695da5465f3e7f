// The display in a browser tab: a copy of the screen that the page's canvas
// shows. Presenting copies the changed rows into it and the canvas converts
// only those into colours, so a frame in which little moves costs the page
// little.
#include "platform/display_surface.h"

#include "platform/canvas_web.h"
#include "platform/surface.h"
#include "platform/video.h"

namespace platform {

namespace {

constexpr ScreenArea WHOLE_SCREEN = {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};

// What the canvas shows, as palette indices: black (index 0) at first, like
// the screen, so presenting compares the screen with what is really shown.
uint8_t shown[SCREEN_HEIGHT][SCREEN_WIDTH];
bool first_picture_shown = false;

}  // namespace

bool open_display_pixels(DisplayPixels* out) {
    if (!video_ready()) return false;
    *out = DisplayPixels{&shown[0][0], SCREEN_WIDTH};
    return true;
}

void close_display_pixels() {}

void show_display_areas(const ScreenArea* areas, int count, bool whole_display) {
    if (whole_display) {
        paint_canvas(&shown[0][0], WHOLE_SCREEN);
    } else {
        for (int i = 0; i < count; ++i) paint_canvas(&shown[0][0], areas[i]);
    }
    if (first_picture_shown) return;
    first_picture_shown = true;
    tell_page_first_picture();
}

void refresh_display() {
    if (video_ready()) paint_canvas(&shown[0][0], WHOLE_SCREEN);
}

}  // namespace platform
