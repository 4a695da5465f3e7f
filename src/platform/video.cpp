#include "platform/video.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/draw.h"
#include "platform/input.h"
#include "platform/mixer_device.h"
#include "platform/palette.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"

namespace platform {

namespace {

constexpr int SCREEN_DEPTH = 8;
constexpr const char* WINDOW_TITLE = "Quarrimox";

SDL_Surface* display = nullptr;
bool fullscreen_now = false;

SDL_Surface* set_mode(bool fullscreen) {
    Uint32 flags = SDL_HWPALETTE;
    if (fullscreen) flags |= SDL_FULLSCREEN;
    return SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_DEPTH, flags);
}

// A 640 x 480 picture of palette indices needs no graphics acceleration: the
// plain software path copies it to the window for a fraction of the processor
// time (on a machine without a graphics card, OpenGL emulated in software
// costs several times the game itself). A user's own setting wins.
void prefer_software_presentation() {
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 0);
}

}  // namespace

void init_video(bool fullscreen) {
#ifdef QUARRIMOX_HANDHELD
    fullscreen = true;
#endif
    reset_palette();
    prefer_software_presentation();

    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        exit(EXIT_MEDIA_LAYER);
    }
    // Audio is brought up here too, but a machine without sound still plays:
    // start_audio reports the failure and the game goes on silently.
    SDL_InitSubSystem(SDL_INIT_AUDIO);

    SDL_JoystickEventState(SDL_ENABLE);
    open_joystick();

    if (open_mixer_device()) set_pcm_volume(MIXER_FULL_LEVEL);

    display = set_mode(fullscreen);
    if (display == nullptr) {
        fprintf(stderr, "Couldn't set display mode: %s\n", SDL_GetError());
        SDL_Quit();
        exit(EXIT_VIDEO_MODE);
    }
    fullscreen_now = fullscreen;
    attach_display_surface(display);
    // The media layer hands the surface over with whatever its memory held
    // before; the game draws only where it has something to show, so the
    // rest would keep those stray dots for good.
    clear_screen();
    SDL_WM_SetCaption(WINDOW_TITLE, WINDOW_TITLE);
    give_palette_to_display(current_palette);
    // The program draws its own pointer.
    SDL_ShowCursor(SDL_DISABLE);
}

bool video_ready() { return display != nullptr; }

bool is_fullscreen() { return fullscreen_now; }

bool toggle_fullscreen() {
#ifdef QUARRIMOX_HANDHELD
    return false;
#else
    if (display == nullptr) return false;
    unlock_screen();
    // The media layer switches in place, keeping the surface, its pixels and
    // its palette; where it cannot, the current mode stays.
    if (SDL_WM_ToggleFullScreen(display) == 0) return false;
    fullscreen_now = !fullscreen_now;
    display = SDL_GetVideoSurface();
    attach_display_surface(display);
    return true;
#endif
}

void update_screen() { update_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT); }

void update_rect(int x, int y, int w, int h) {
    unlock_screen();
    if (display != nullptr) SDL_UpdateRect(display, x, y, w, h);
}

void update_cell(int x, int y) { update_rect(x, y, TILE_SIZE, TILE_SIZE); }

void give_palette_to_display(const unsigned char* rgb) {
    if (display == nullptr) return;
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) {
        colours[i].r = rgb[3 * i];
        colours[i].g = rgb[3 * i + 1];
        colours[i].b = rgb[3 * i + 2];
        colours[i].unused = 0;
    }
    SDL_SetPalette(display, SDL_LOGPAL | SDL_PHYSPAL, colours, 0, 256);
}

void shutdown_video() {
    close_joystick();
    close_mixer_device();
    unlock_screen();
    display = nullptr;
    attach_display_surface(nullptr);
    SDL_Quit();
}

}  // namespace platform

#if defined(__SANITIZE_ADDRESS__)
// The media layer keeps a few blocks of its video mode past shutdown; the
// sanitizer build should report only our own leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2\n"; }
#endif
