#include "platform/surface.h"

#include <SDL.h>

#include <cstdio>

namespace platform {

namespace {
uint8_t memory_screen[SCREEN_HEIGHT][SCREEN_WIDTH];

SDL_Surface* display = nullptr;
bool must_lock = false;
bool locked = false;
}  // namespace

Surface screen = {&memory_screen[0][0], SCREEN_WIDTH};

void attach_display_surface(void* surface) {
    display = static_cast<SDL_Surface*>(surface);
    locked = false;
    if (display == nullptr) {
        screen = Surface{&memory_screen[0][0], SCREEN_WIDTH};
        must_lock = false;
        return;
    }
    screen = Surface{static_cast<uint8_t*>(display->pixels), display->pitch};
    must_lock = SDL_MUSTLOCK(display);
}

void lock_screen() {
    if (locked || !must_lock) return;
    if (SDL_LockSurface(display) < 0) {
        fprintf(stderr, "Couldn't lock display surface: %s\n", SDL_GetError());
        // Unlocked pixels may not be addressable: this frame draws into memory
        // instead and does not reach the display.
        screen = Surface{&memory_screen[0][0], SCREEN_WIDTH};
    } else {
        // A locked hardware surface may live elsewhere than when the mode was set.
        screen = Surface{static_cast<uint8_t*>(display->pixels), display->pitch};
    }
    // Counted as locked even on failure, so the message comes at most once a frame.
    locked = true;
}

void unlock_screen() {
    if (!locked || !must_lock) return;
    SDL_UnlockSurface(display);
    locked = false;
}

uint8_t* screen_row(int y) {
    lock_screen();
    return screen.pixels + y * screen.pitch;
}

}  // namespace platform
