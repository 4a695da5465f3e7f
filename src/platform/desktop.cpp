#include "platform/desktop.h"

#include <SDL.h>
#include <dlfcn.h>

namespace platform {

namespace {

// SDL 1.2 knows only the whole desktop and cannot move a window. Debian's
// SDL 1.2 is a layer over SDL 2, which knows both the area that panels and
// docks leave free and how to centre a window; the layer has loaded it
// already and hands out its window, so those two calls are looked up there.
// Under another SDL 1.2 they are missing and nothing happens.
constexpr const char* SDL2_LIBRARY = "libSDL2-2.0.so.0";
constexpr const char* LAYER_WINDOW_CALL = "SDL12COMPAT_GetWindow";
constexpr int FIRST_DISPLAY = 0;
constexpr int CENTRED = 0x2FFF0000;  // SDL 2's SDL_WINDOWPOS_CENTERED

struct Sdl2Rect {
    int x, y, w, h;
};
using UsableBoundsCall = int (*)(int display, Sdl2Rect* bounds);
using LayerWindowCall = void* (*)();
using WindowPositionCall = void (*)(void* window, int x, int y);

// A call of the SDL 2 the layer runs on, or null.
void* sdl2_call(const char* name) {
    void* library = dlopen(SDL2_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return nullptr;
    void* call = dlsym(library, name);
    dlclose(library);  // the layer keeps it loaded
    return call;
}

}  // namespace

DesktopArea desktop_size() {
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info == nullptr || info->current_w <= 0 || info->current_h <= 0) return DesktopArea{0, 0};
    return DesktopArea{info->current_w, info->current_h};
}

DesktopArea usable_desktop_area() {
    const auto usable_bounds = reinterpret_cast<UsableBoundsCall>(sdl2_call("SDL_GetDisplayUsableBounds"));
    Sdl2Rect bounds = {0, 0, 0, 0};
    if (usable_bounds != nullptr && usable_bounds(FIRST_DISPLAY, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
        return DesktopArea{bounds.w, bounds.h};
    }
    return desktop_size();
}

void centre_window() {
    const auto layer_window = reinterpret_cast<LayerWindowCall>(dlsym(RTLD_DEFAULT, LAYER_WINDOW_CALL));
    const auto set_position = reinterpret_cast<WindowPositionCall>(sdl2_call("SDL_SetWindowPosition"));
    if (layer_window == nullptr || set_position == nullptr) return;
    if (void* window = layer_window()) set_position(window, CENTRED, CENTRED);
}

}  // namespace platform
