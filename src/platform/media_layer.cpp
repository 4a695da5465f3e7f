/*
 * Starts SDL or ends the program; once SDL_Init has succeeded, joystick events are switched on and
 * joystick 0 is opened, whose absence is no error.
 */
#include "platform/media_layer.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/input.h"
#include "platform/video.h"

namespace platform {

void start_media_layer(uint32_t subsystems, const char* advice) {
    if (SDL_Init(subsystems) < 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s; %s\n", SDL_GetError(), advice);
        exit(EXIT_MEDIA_LAYER);
    }
    SDL_JoystickEventState(SDL_ENABLE);
    open_joystick();
}

const char* media_layer_error() { return SDL_GetError(); }

}  // namespace platform
