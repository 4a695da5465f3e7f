#include "platform/present.h"

#include <algorithm>
#include <cstring>

#include "platform/display_surface.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"
#include "platform/video.h"

namespace platform {

namespace {

// The part of `area` inside the screen; false when nothing is left.
bool clip_to_screen(ScreenArea* area) {
    const int left = std::max(area->x, 0);
    const int top = std::max(area->y, 0);
    const int right = std::min(area->x + area->w, SCREEN_WIDTH);
    const int bottom = std::min(area->y + area->h, SCREEN_HEIGHT);
    if (right <= left || bottom <= top) return false;
    *area = ScreenArea{left, top, right - left, bottom - top};
    return true;
}

// Copies the rows of `area` that differ onto the display (every row when
// `all`); the rows from the first to the last that differed, or false.
bool copy_changed_rows(const ScreenArea& area, const DisplayPixels& display, bool all, ScreenArea* changed) {
    int first = -1;
    int last = -1;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const uint8_t* from = screen_row(y) + area.x;
        uint8_t* to = display.origin + y * display.pitch + area.x;
        if (!all && std::memcmp(from, to, static_cast<size_t>(area.w)) == 0) continue;
        std::memcpy(to, from, static_cast<size_t>(area.w));
        if (first < 0) first = y;
        last = y;
    }
    if (first < 0) return false;
    *changed = ScreenArea{area.x, first, area.w, last - first + 1};
    return true;
}

}  // namespace

int present_areas(ScreenArea* areas, int count) {
    DisplayPixels display;
    if (!open_display_pixels(&display)) return 0;

    // A new mode's display has shown nothing yet, whatever its pixels hold:
    // its first update copies the areas whole and shows all of it, borders too.
    const bool new_mode = video.presented_switches != display_mode_switches();
    static ScreenArea changed[UPDATE_CAPACITY];
    int changed_count = 0;
    bool whole_display = new_mode;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        ScreenArea area = areas[i];
        ScreenArea rows;
        if (!clip_to_screen(&area) || !copy_changed_rows(area, display, new_mode, &rows)) continue;
        areas[kept++] = areas[i];
        if (changed_count < UPDATE_CAPACITY) {
            changed[changed_count++] = rows;
        } else {
            whole_display = true;
        }
    }
    close_display_pixels();
    if (changed_count == 0) return 0;
    video.presented_switches = display_mode_switches();

    show_display_areas(changed, changed_count, whole_display);
    video.updates_made += 1;
    return kept;
}

void update_screen() { update_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT); }

void update_rect(int x, int y, int w, int h) {
    ScreenArea area = {x, y, w, h};
    present_areas(&area, 1);
}

void update_cell(int x, int y) { update_rect(x, y, TILE_SIZE, TILE_SIZE); }

int display_updates() { return video.updates_made; }

}  // namespace platform
