#include "platform/display_surface.h"

#include <SDL.h>

#include "platform/video.h"
#include "platform/x11_window.h"

namespace platform {

bool open_display_pixels(DisplayPixels* out) {
    SDL_Surface* display = video_ready() ? SDL_GetVideoSurface() : nullptr;
    if (display == nullptr) return false;
    if (SDL_MUSTLOCK(display) && SDL_LockSurface(display) < 0) return false;
    out->origin = static_cast<uint8_t*>(display->pixels) + display_offset_y() * display->pitch + display_offset_x();
    out->pitch = display->pitch;
    return true;
}

void close_display_pixels() {
    SDL_Surface* display = SDL_GetVideoSurface();
    if (display != nullptr && SDL_MUSTLOCK(display)) SDL_UnlockSurface(display);
}

namespace {

// The whole display through the media layer, which keeps its own copy for
// its next whole update; then the window is looked at again for the quick
// updates that follow, and painted whole once more where they can be made.
void show_whole_display(SDL_Surface* display) {
    SDL_UpdateRect(display, 0, 0, 0, 0);
    follow_window(display->w, display->h);
    if (SDL_MUSTLOCK(display) && SDL_LockSurface(display) < 0) return;
    show_whole_in_window(static_cast<const uint8_t*>(display->pixels), display->pitch, display->w, display->h);
    if (SDL_MUSTLOCK(display)) SDL_UnlockSurface(display);
}

}  // namespace

void show_display_areas(const ScreenArea* areas, int count, bool whole_display) {
    SDL_Surface* display = SDL_GetVideoSurface();
    if (display == nullptr) return;
    if (whole_display) {
        show_whole_display(display);
        return;
    }
    static ModeArea mode_areas[UPDATE_CAPACITY];
    const int offset_x = display_offset_x();
    const int offset_y = display_offset_y();
    for (int i = 0; i < count; ++i) {
        mode_areas[i] = ModeArea{areas[i].x + offset_x, areas[i].y + offset_y, areas[i].w, areas[i].h};
    }
    if (SDL_MUSTLOCK(display) && SDL_LockSurface(display) < 0) return;
    const bool shown = show_in_window(static_cast<const uint8_t*>(display->pixels), display->pitch, mode_areas, count);
    if (SDL_MUSTLOCK(display)) SDL_UnlockSurface(display);
    if (shown) return;

    static SDL_Rect rects[UPDATE_CAPACITY];
    for (int i = 0; i < count; ++i) {
        rects[i] = SDL_Rect{static_cast<Sint16>(mode_areas[i].x), static_cast<Sint16>(mode_areas[i].y),
                            static_cast<Uint16>(mode_areas[i].w), static_cast<Uint16>(mode_areas[i].h)};
    }
    SDL_UpdateRects(display, count, rects);
    // The compatibility layer shows rectangle updates at its next event pump;
    // pumping now puts this frame on the display without a frame's delay.
    SDL_PumpEvents();
}

void refresh_display() {
    SDL_Surface* display = video_ready() ? SDL_GetVideoSurface() : nullptr;
    if (display != nullptr) show_whole_display(display);
}

}  // namespace platform
