#include "platform/desktop_area.h"

#include <SDL.h>
#include <dlfcn.h>

namespace platform {

namespace {

// SDL 1.2 knows only the whole desktop. Debian's SDL 1.2 is a layer over
// SDL 2, which also knows the area that panels and docks leave free; the
// layer has already loaded it, so the one call is looked up there.
constexpr const char* SDL2_LIBRARY = "libSDL2-2.0.so.0";
constexpr const char* USABLE_BOUNDS_CALL = "SDL_GetDisplayUsableBounds";
constexpr int FIRST_DISPLAY = 0;

struct Sdl2Rect {
    int x, y, w, h;
};
using UsableBoundsCall = int (*)(int display, Sdl2Rect* bounds);

bool usable_bounds_from_sdl2(DesktopArea* area) {
    void* library = dlopen(SDL2_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) return false;
    const auto call = reinterpret_cast<UsableBoundsCall>(dlsym(library, USABLE_BOUNDS_CALL));
    Sdl2Rect bounds = {0, 0, 0, 0};
    const bool known = call != nullptr && call(FIRST_DISPLAY, &bounds) == 0 && bounds.w > 0 && bounds.h > 0;
    dlclose(library);
    if (known) *area = DesktopArea{bounds.w, bounds.h};
    return known;
}

}  // namespace

DesktopArea desktop_size() {
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info == nullptr || info->current_w <= 0 || info->current_h <= 0) return DesktopArea{0, 0};
    return DesktopArea{info->current_w, info->current_h};
}

DesktopArea usable_desktop_area() {
    DesktopArea area = desktop_size();
    usable_bounds_from_sdl2(&area);
    return area;
}

}  // namespace platform
