#include "platform/video.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/desktop.h"
#include "platform/display_layout.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/media_layer.h"
#include "platform/mixer_device.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "platform/video_driver.h"
#include "platform/x11_window.h"

namespace platform {

Video video;

namespace {

constexpr int SCREEN_DEPTH = 8;
constexpr const char* WINDOW_TITLE = "Quarrimox";
constexpr int SCALE_TEXT_CAPACITY = 16;

constexpr int CURSOR_SIZE = 8;  // the smallest the media layer takes

// A 640 x 480 picture of palette indices needs no graphics acceleration: the
// plain software path copies it to the window for a fraction of the processor
// time (on a machine without a graphics card, OpenGL emulated in software
// costs several times the game itself). A user's own setting wins. Scaled
// pixels stay sharp squares, never blurred.
void choose_presentation_hints() {
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 0);
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 1);
    setenv("SDL_VIDEO_CENTERED", "1", 0);
}

// The compatibility layer opens a window of the mode's size times this hint
// and scales the picture up by itself.
void ask_for_window_scale(int scale) {
    char text[SCALE_TEXT_CAPACITY];
    std::snprintf(text, sizeof text, "%d", scale);
    setenv("SDL12COMPAT_WINDOW_SCALING", text, 1);
}

// The handheld's screen is the 640 x 480 mode itself.
DisplayLayout full_screen_mode() {
#ifdef QUARRIMOX_HANDHELD
    return window_layout();
#else
    return full_screen_layout(video.desktop.width, video.desktop.height);
#endif
}

// Sets the window or full-screen mode. A new mode starts black, with the
// media layer's own palette until ours is given again.
bool set_mode(bool fullscreen) {
#ifdef QUARRIMOX_HANDHELD
    fullscreen = true;
#endif
    const DisplayLayout wanted = fullscreen ? full_screen_mode() : window_layout();
    if (!fullscreen) ask_for_window_scale(video.window_scale);
    const Uint32 flags = SDL_HWPALETTE | (fullscreen ? SDL_FULLSCREEN : 0);
    forget_window();  // until the new mode's window is there
    SDL_Surface* surface = SDL_SetVideoMode(wanted.mode_width, wanted.mode_height, SCREEN_DEPTH, flags);
    if (surface == nullptr) return false;
    // A new display's pixels are not promised to be anything: black, like the
    // screen at start and the full-screen borders, so that presenting
    // compares the screen with what the display really holds.
    SDL_FillRect(surface, nullptr, 0);
    follow_window(surface->w, surface->h);
    video.display = surface;
    video.layout = wanted;
    video.fullscreen = fullscreen;
    give_palette_to_display(screen.current_palette);
    return true;
}

// The program draws its own pointer, so the system's is made see-through.
// It is not hidden: the compatibility layer turns a hidden pointer in a
// grabbed window (full screen grabs) into motion without a place, and the
// pointer would no longer be where the mouse is.
void make_system_pointer_see_through() {
    static const Uint8 nothing[CURSOR_SIZE * CURSOR_SIZE / 8] = {};
    video.blank_cursor =
        SDL_CreateCursor(const_cast<Uint8*>(nothing), const_cast<Uint8*>(nothing), CURSOR_SIZE, CURSOR_SIZE, 0, 0);
    if (video.blank_cursor != nullptr) {
        SDL_SetCursor(video.blank_cursor);
    } else {
        SDL_ShowCursor(SDL_DISABLE);
    }
}

[[noreturn]] void video_mode_failed(const char* what) {
    fprintf(stderr, "Couldn't set display mode: %s; %s\n", SDL_GetError(), what);
    SDL_Quit();
    exit(EXIT_VIDEO_MODE);
}

}  // namespace

void start_video() {
    reset_palette();
    choose_presentation_hints();

    start_video_driver(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
    // Audio is brought up here too, but a machine without sound still plays:
    // start_audio reports the failure and the game goes on silently.
    SDL_InitSubSystem(SDL_INIT_AUDIO);

    if (open_mixer_device()) set_pcm_volume(MIXER_FULL_LEVEL);

    video.desktop = desktop_size();
}

int largest_window_scale() {
    const DesktopArea usable = usable_desktop_area();
    return fitting_window_scale(usable.width, usable.height);
}

void open_display(bool fullscreen, int scale) {
    video.window_scale = scale > 0 ? scale : largest_window_scale();
    SDL_WM_SetCaption(WINDOW_TITLE, WINDOW_TITLE);
    if (!set_mode(fullscreen)) {
        video_mode_failed(fullscreen ? "try starting without --fullscreen" : "try a smaller --scale");
    }
    // A new game starts on a black screen: nothing of an earlier one (the
    // screen outlives a closed display) is left where the game draws nothing.
    clear_screen();
    make_system_pointer_see_through();
}

void init_video(bool fullscreen, int scale) {
    start_video();
    open_display(fullscreen, scale);
}

bool video_ready() { return video.display != nullptr; }

bool is_fullscreen() { return video.fullscreen; }

int display_mode_switches() { return video.mode_switches; }

int display_offset_x() { return video.layout.offset_x; }
int display_offset_y() { return video.layout.offset_y; }

bool toggle_fullscreen() {
#ifdef QUARRIMOX_HANDHELD
    return false;
#else
    if (video.display == nullptr) return false;
    const bool was_fullscreen = video.fullscreen;
    video.mode_switches += 1;  // even a failed switch leaves a new display
    if (set_mode(!was_fullscreen)) {
        if (was_fullscreen) centre_window();
        return true;
    }
    // The media layer gives up its window when a mode fails: the old mode
    // comes back, or the game cannot go on.
    if (!set_mode(was_fullscreen)) video_mode_failed("the display went away while switching modes");
    return false;
#endif
}

bool quit_request_accepted() { return true; }

void give_palette_to_display(const unsigned char* rgb) {
    if (video.display == nullptr) return;
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) {
        colours[i].r = rgb[3 * i];
        colours[i].g = rgb[3 * i + 1];
        colours[i].b = rgb[3 * i + 2];
        colours[i].unused = 0;
    }
    set_window_palette(rgb);
    SDL_SetPalette(video.display, SDL_LOGPAL | SDL_PHYSPAL, colours, 0, 256);
}

void shutdown_video() {
    if (video.blank_cursor != nullptr) SDL_FreeCursor(video.blank_cursor);
    video.blank_cursor = nullptr;
    close_joystick();
    close_mixer_device();
    forget_window();
    video.display = nullptr;
    video.layout = window_layout();
    video.fullscreen = false;
    SDL_Quit();
}

}  // namespace platform

#if defined(__SANITIZE_ADDRESS__)
// The media layer keeps a few blocks of its video mode past shutdown; the
// sanitizer build should report only our own leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2\n"; }
#endif
