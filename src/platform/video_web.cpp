// The display in a browser tab: the page's canvas. The media layer sizes it
// to the screen and feeds its keyboard and mouse events to the program;
// presenting paints the canvas from the screen (display_surface_web.cpp). The
// page scales the canvas to the window; full screen is the browser's, so the
// display has one mode only, without borders.
#include "platform/video.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "platform/canvas_web.h"
#include "platform/display_layout.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/media_layer.h"
#include "platform/palette.h"
#include "platform/present.h"
#include "platform/screen.h"
#include "platform/surface.h"

namespace platform {

Video video;  // its presenting part: the canvas is the display

namespace {

constexpr int SCREEN_DEPTH = 8;

bool canvas_ready = false;

EM_JS(int, page_is_fullscreen, (), {
    return document.fullscreenElement ? 1 : 0;
});

// The browser allows full screen only shortly after a key or a click, which
// Alt+Return has just been; a refusal leaves the page as it was.
EM_JS(void, page_toggle_fullscreen, (), {
    if (document.fullscreenElement) {
        document.exitFullscreen();
        return;
    }
    var target = Module.fullscreenTarget || Module['canvas'];
    if (target.requestFullscreen) target.requestFullscreen().catch(function() {});
});

// Window events as the desktop's media layer sends them: the pointer leaving
// and entering the canvas, the keyboard focus lost when the tab loses it or
// goes out of sight. The page's own events push them into the queue.
SDL_Event pointer_left;
SDL_Event pointer_entered;
SDL_Event focus_lost_event;

SDL_Event window_event(int state, bool gain) {
    SDL_Event event = {};
    event.active.type = SDL_ACTIVEEVENT;
    event.active.state = static_cast<Uint8>(state);
    event.active.gain = gain ? 1 : 0;
    return event;
}

EM_JS(void, page_forward_window_events, (const SDL_Event* left, const SDL_Event* entered, const SDL_Event* unfocused), {
    var canvas = Module['canvas'];
    canvas.addEventListener('mouseleave', function() { _SDL_PushEvent(left); });
    canvas.addEventListener('mouseenter', function() { _SDL_PushEvent(entered); });
    window.addEventListener('blur', function() { _SDL_PushEvent(unfocused); });
    document.addEventListener('visibilitychange', function() {
        if (document.hidden) _SDL_PushEvent(unfocused);
    });
});

EM_JS(void, page_note_no_quit, (), {
    if (Module.onQuitRequest) Module.onQuitRequest();
});

}  // namespace

void start_video() {
    reset_palette();
    start_media_layer(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK, "the browser could not start the game: reload the page");
}

// The page scales the canvas: any scale fits.
int largest_window_scale() { return MAX_WINDOW_SCALE; }

void open_display(bool, int) {
    // The canvas's drawing context is made first, with the attributes only
    // its first request can give; the media layer then sets the canvas to
    // 640 x 480 and listens to its mouse, and its own surface is never drawn on.
    open_canvas();
    if (SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_DEPTH, SDL_HWPALETTE) == nullptr) {
        fprintf(stderr, "Couldn't set display mode: %s; reload the page\n", SDL_GetError());
        exit(EXIT_VIDEO_MODE);
    }
    canvas_ready = true;
    pointer_left = window_event(SDL_APPMOUSEFOCUS, false);
    pointer_entered = window_event(SDL_APPMOUSEFOCUS, true);
    focus_lost_event = window_event(SDL_APPINPUTFOCUS, false);
    page_forward_window_events(&pointer_left, &pointer_entered, &focus_lost_event);
    give_palette_to_display(screen.current_palette);
    // A new game starts on a black screen, as the canvas shows it.
    clear_screen();
    // The program draws its own pointer.
    SDL_ShowCursor(SDL_DISABLE);
}

void init_video(bool fullscreen, int scale) {
    start_video();
    open_display(fullscreen, scale);
}

bool video_ready() { return canvas_ready; }

bool is_fullscreen() { return page_is_fullscreen() != 0; }

int display_mode_switches() { return 0; }

int display_offset_x() { return 0; }
int display_offset_y() { return 0; }

bool toggle_fullscreen() {
    if (canvas_ready) page_toggle_fullscreen();
    return false;
}

bool quit_request_accepted() {
    page_note_no_quit();
    return false;
}

// Like a hardware palette: everything the canvas shows changes colour at once.
void give_palette_to_display(const unsigned char* rgb) {
    if (!canvas_ready) return;
    set_canvas_colours(rgb);
    refresh_display();
}

void shutdown_video() {
    close_joystick();
    canvas_ready = false;
}

}  // namespace platform
