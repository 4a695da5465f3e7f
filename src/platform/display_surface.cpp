#include "platform/display_surface.h"

#include <SDL.h>

#include "platform/video.h"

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

void show_display_areas(const ScreenArea* areas, int count, bool whole_display) {
    SDL_Surface* display = SDL_GetVideoSurface();
    if (display == nullptr) return;
    if (whole_display) {
        SDL_UpdateRect(display, 0, 0, 0, 0);
    } else {
        static SDL_Rect rects[UPDATE_CAPACITY];
        const int offset_x = display_offset_x();
        const int offset_y = display_offset_y();
        for (int i = 0; i < count; ++i) {
            rects[i] = SDL_Rect{static_cast<Sint16>(areas[i].x + offset_x), static_cast<Sint16>(areas[i].y + offset_y),
                                static_cast<Uint16>(areas[i].w), static_cast<Uint16>(areas[i].h)};
        }
        SDL_UpdateRects(display, count, rects);
    }
    // The compatibility layer shows rectangle updates at its next event pump;
    // pumping now puts this frame on the display without a frame's delay.
    SDL_PumpEvents();
}

void refresh_display() {
    SDL_Surface* display = video_ready() ? SDL_GetVideoSurface() : nullptr;
    if (display != nullptr) SDL_UpdateRect(display, 0, 0, 0, 0);
}

}  // namespace platform
