// The media layer and the display: start-up, the window or full-screen mode
// the screen is shown in, and shutdown. Presenting the screen's pixels is
// platform/present.h's. A browser tab has its own (video_web.cpp): the page's
// canvas, which the page scales and puts in full screen.
#pragma once

#include "platform/desktop.h"
#include "platform/display_layout.h"

struct SDL_Surface;
struct SDL_Cursor;

namespace platform {

// The display the screen is shown on, and what presenting knows of it: one
// object, the video. A browser tab uses the presenting part only.
struct Video {
    SDL_Surface* display = nullptr;  // the media layer's, while a mode is set
    SDL_Cursor* blank_cursor = nullptr;
    bool fullscreen = false;
    int mode_switches = 0;  // between window and full screen, so far
    int window_scale = 1;
    DesktopArea desktop = {0, 0};
    DisplayLayout layout = window_layout();
    int updates_made = 0;        // updates that reached the media layer
    int presented_switches = 0;  // mode_switches at the last update
};

extern Video video;

// Exit statuses of a failed start-up. The tile bank and the save areas are
// static tables, so the handheld's out-of-memory exit cannot happen here.
constexpr int EXIT_MEDIA_LAYER = 1;
constexpr int EXIT_VIDEO_MODE = 5;

#ifdef QUARRIMOX_HANDHELD
constexpr bool DEFAULT_FULLSCREEN = true;
#else
constexpr bool DEFAULT_FULLSCREEN = false;  // the desktop opens a window
#endif
constexpr int FIT_SCALE = 0;  // the largest window scale that fits the desktop

// Brings up the media layer (timer, video, joystick), opens joystick 0 and the
// mixer device, and opens the display: a window showing every screen pixel as
// a scale x scale block (FIT_SCALE: the largest that fits the desktop's usable
// area), or full screen. Exits the program with one of the statuses above when
// that fails. The handheld build is always full screen at 640 x 480. A
// browser tab takes neither choice: the page scales the canvas and the
// browser alone may go full screen, after a click or a key.
void init_video(bool fullscreen = DEFAULT_FULLSCREEN, int scale = FIT_SCALE);

// init_video in two steps, for a caller that must know the desktop before it
// chooses the window: start_video brings up the media layer, the joystick and
// the mixer device; largest_window_scale then tells the largest scale whose
// window fits the desktop's usable area; open_display opens the display.
void start_video();
int largest_window_scale();
void open_display(bool fullscreen, int scale);

bool video_ready();
bool is_fullscreen();

// Counts the switches between window and full screen so far: the display of
// a new mode has shown nothing of the screen yet.
int display_mode_switches();

// Where the screen's top-left corner lies in the display surface (full screen
// has borders), for mapping the pointer back onto the screen.
int display_offset_x();
int display_offset_y();

// Switches between window and full screen. The screen's pixels stay as they
// are; the new display shows them once they are presented again. The handheld
// build stays full screen. False when the mode could not be changed (the old
// one is then kept). In a browser tab full screen is the page's: the browser
// is asked to switch, the canvas keeps its size and pixels, and the answer is
// false (the game's display did not change: nothing to show again, nothing
// to remember).
bool toggle_fullscreen();

// Whether a request to quit (Alt+q, Alt+x, closing the window) ends the
// program: on the desktop it does. A browser tab has nothing to return to,
// so there the page says so and the game goes on.
bool quit_request_accepted();

// Hands 256 red, green, blue entries to the display (logical and physical).
void give_palette_to_display(const unsigned char* rgb);

// The media layer's text for its last failure (platform/media_layer.cpp).
const char* media_layer_error();

// Closes the joystick and the mixer device and shuts the media layer down.
void shutdown_video();

}  // namespace platform
