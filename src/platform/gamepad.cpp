/*
 * Turns hat bits and stick positions into sets of direction bits, and a single bit into its
 * KeyCode.
 */
#include "platform/gamepad.h"

#include <SDL.h>

#include "platform/key_tables.h"

namespace platform {

int hat_directions(int hat) {
    return ((hat & SDL_HAT_UP) ? PAD_UP : 0) | ((hat & SDL_HAT_DOWN) ? PAD_DOWN : 0) |
           ((hat & SDL_HAT_LEFT) ? PAD_LEFT : 0) | ((hat & SDL_HAT_RIGHT) ? PAD_RIGHT : 0);
}

int stick_directions(int x, int y) {
    // Negative y is up. The zone's edge itself counts as rest: (10000, -15000) gives PAD_UP alone.
    return (y < -STICK_DEAD_ZONE ? PAD_UP : 0) | (y > STICK_DEAD_ZONE ? PAD_DOWN : 0) |
           (x < -STICK_DEAD_ZONE ? PAD_LEFT : 0) | (x > STICK_DEAD_ZONE ? PAD_RIGHT : 0);
}

int pad_direction_code(int direction) {
    switch (direction) {
        case PAD_UP: return KEY_PAD_UP;
        case PAD_DOWN: return KEY_PAD_DOWN;
        case PAD_LEFT: return KEY_PAD_LEFT;
        default: return KEY_PAD_RIGHT;
    }
}

}  // namespace platform
