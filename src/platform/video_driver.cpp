#include "platform/video_driver.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/media_layer.h"
#include "platform/video.h"

namespace platform {

namespace {

constexpr const char* DRIVER_VARIABLE = "SDL_VIDEODRIVER";
constexpr const char* HEADLESS_DRIVERS[] = {"offscreen", "dummy"};
constexpr int DRIVER_NAME_CAPACITY = 32;
constexpr int ERROR_CAPACITY = 160;
constexpr int X11_ATTEMPTS = 3;  // an X server under load now and then turns a first connection away
constexpr const char* ADVICE =
    "start the game from a desktop session, or set DISPLAY to a running X server "
    "(SDL_VIDEODRIVER=dummy runs it without a window)";

bool driver_asked_for() {
    const char* asked = std::getenv(DRIVER_VARIABLE);
    return asked != nullptr && *asked != '\0';
}

// The driver the media layer chose.
bool current_driver(char* name) {
    return SDL_VideoDriverName(name, DRIVER_NAME_CAPACITY) != nullptr;
}

// Starts the media layer on the named driver (null: on its own choice): true
// when that gives a window. Otherwise the media layer is shut down again
// (it counts subsystems that came up, and a second start would count them
// as up) and `failure` says why.
bool start_on(const char* driver, uint32_t subsystems, char (&failure)[ERROR_CAPACITY]) {
    if (driver != nullptr) setenv(DRIVER_VARIABLE, driver, 1);
    char chosen[DRIVER_NAME_CAPACITY] = "";
    const bool started = SDL_Init(subsystems) == 0;
    const bool shown = started && current_driver(chosen) && !is_headless_driver(chosen);
    if (!shown) {
        std::snprintf(failure, sizeof failure, "%s", started ? "no X server answered" : SDL_GetError());
        SDL_Quit();
    }
    if (driver != nullptr) unsetenv(DRIVER_VARIABLE);
    return shown;
}

[[noreturn]] void no_window(const char* why) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::fprintf(stderr, "quarrimox: cannot open a window: DISPLAY is not set%s (%s); %s\n",
                     wayland != nullptr && *wayland != '\0' ? " and the Wayland display did not answer" : "", why,
                     ADVICE);
    } else {
        std::fprintf(stderr, "quarrimox: cannot open a window on the X display %s (DISPLAY): %s; %s\n", display, why,
                     ADVICE);
    }
    std::fflush(stderr);
    exit(EXIT_MEDIA_LAYER);
}

}  // namespace

bool is_headless_driver(const char* name) {
    for (const char* headless : HEADLESS_DRIVERS) {
        if (std::strcmp(name, headless) == 0) return true;
    }
    return false;
}

void start_video_driver(uint32_t subsystems) {
#ifndef QUARRIMOX_HANDHELD
    if (!driver_asked_for()) {
        // The media layer's own choice, when it found a display; else X, by
        // name, which gives its real reason for failing.
        char failure[ERROR_CAPACITY] = "";  // the media layer's reason of the last failed start
        bool shown = start_on(nullptr, subsystems, failure);
        for (int attempt = 0; !shown && attempt < X11_ATTEMPTS; ++attempt) {
            shown = start_on("x11", subsystems, failure);
        }
        if (!shown) no_window(failure);
    }
#endif
    // Already up when chosen here: only the joystick is added.
    start_media_layer(subsystems, ADVICE);
}

}  // namespace platform
