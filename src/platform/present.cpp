#include "platform/present.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/surface.h"
#include "platform/tile_bank.h"
#include "platform/video.h"

namespace platform {

namespace {

// A frame hands over at most its 64 squares, two status lines and the pointer;
// beyond this the changed rows are handed over as one whole-screen update.
constexpr int UPDATE_CAPACITY = 128;

int updates_made = 0;
int presented_switches = 0;  // display_mode_switches() at the last update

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
// `all`); the rows from the first to the last that differed, in display
// coordinates, or false.
bool copy_changed_rows(const ScreenArea& area, SDL_Surface* display, bool all, SDL_Rect* changed) {
    const int offset_x = display_offset_x();
    const int offset_y = display_offset_y();
    int first = -1;
    int last = -1;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const uint8_t* from = screen_row(y) + area.x;
        uint8_t* to = static_cast<uint8_t*>(display->pixels) + (y + offset_y) * display->pitch + area.x + offset_x;
        if (!all && std::memcmp(from, to, static_cast<size_t>(area.w)) == 0) continue;
        std::memcpy(to, from, static_cast<size_t>(area.w));
        if (first < 0) first = y;
        last = y;
    }
    if (first < 0) return false;
    *changed = SDL_Rect{static_cast<Sint16>(area.x + offset_x), static_cast<Sint16>(first + offset_y),
                        static_cast<Uint16>(area.w), static_cast<Uint16>(last - first + 1)};
    return true;
}

}  // namespace

int present_areas(ScreenArea* areas, int count) {
    SDL_Surface* display = video_ready() ? SDL_GetVideoSurface() : nullptr;
    if (display == nullptr) return 0;
    if (SDL_MUSTLOCK(display) && SDL_LockSurface(display) < 0) return 0;

    // A new mode's display has shown nothing yet, whatever its pixels hold:
    // its first update copies the areas whole and shows all of it, borders too.
    const bool new_mode = presented_switches != display_mode_switches();
    static SDL_Rect changed[UPDATE_CAPACITY];
    int changed_count = 0;
    bool whole_display = new_mode;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        ScreenArea area = areas[i];
        SDL_Rect rows;
        if (!clip_to_screen(&area) || !copy_changed_rows(area, display, new_mode, &rows)) continue;
        areas[kept++] = areas[i];
        if (changed_count < UPDATE_CAPACITY) {
            changed[changed_count++] = rows;
        } else {
            whole_display = true;
        }
    }
    if (SDL_MUSTLOCK(display)) SDL_UnlockSurface(display);
    if (changed_count == 0) return 0;
    presented_switches = display_mode_switches();

    if (whole_display) {
        SDL_UpdateRect(display, 0, 0, 0, 0);
    } else {
        SDL_UpdateRects(display, changed_count, changed);
    }
    // The compatibility layer shows rectangle updates at its next event pump;
    // pumping now puts this frame on the display without a frame's delay.
    SDL_PumpEvents();
    updates_made += 1;
    return kept;
}

void update_screen() { update_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT); }

void update_rect(int x, int y, int w, int h) {
    ScreenArea area = {x, y, w, h};
    present_areas(&area, 1);
}

void update_cell(int x, int y) { update_rect(x, y, TILE_SIZE, TILE_SIZE); }

void refresh_display() {
    SDL_Surface* display = video_ready() ? SDL_GetVideoSurface() : nullptr;
    if (display != nullptr) SDL_UpdateRect(display, 0, 0, 0, 0);
}

int display_updates() { return updates_made; }

}  // namespace platform
