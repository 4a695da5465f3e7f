// The media layer and the display: start-up of the video mode, copies of the
// screen surface to the display, the window mode and shutdown. A browser tab
// has its own (video_web.cpp, present_web.cpp): the page's canvas.
#pragma once

namespace platform {

// Exit statuses of a failed start-up. The tile bank and the save areas are
// static tables, so the handheld's out-of-memory exit cannot happen here.
constexpr int EXIT_MEDIA_LAYER = 1;
constexpr int EXIT_VIDEO_MODE = 5;

#ifdef QUARRIMOX_HANDHELD
constexpr bool DEFAULT_FULLSCREEN = true;
#else
constexpr bool DEFAULT_FULLSCREEN = false;  // the desktop opens a window
#endif

// Brings up the media layer (timer, video, joystick), opens joystick 0 and the
// mixer device, and sets the 640 x 480 8-bit mode with a hardware palette.
// Exits the program with one of the statuses above when that fails. The
// handheld build is always full screen.
void init_video(bool fullscreen = DEFAULT_FULLSCREEN);

bool video_ready();
bool is_fullscreen();

// Switches between window and full screen, keeping the pixels and the
// palette. The handheld build stays full screen. False when the mode could
// not be changed (the old one is then kept).
bool toggle_fullscreen();

// Unlock the surface, then copy the whole screen, a rectangle or one 24 x 24
// cell to the display. Without a video mode they only unlock.
void update_screen();
void update_rect(int x, int y, int w, int h);
void update_cell(int x, int y);

// Whether a request to quit (Alt+q, Alt+x, closing the window) ends the
// program: on the desktop it does. A browser tab has nothing to return to,
// so there the page says so and the game goes on.
bool quit_request_accepted();

// Hands 256 red, green, blue entries to the display (logical and physical).
void give_palette_to_display(const unsigned char* rgb);

// Closes the joystick and the mixer device and shuts the media layer down;
// the screen becomes a memory buffer again.
void shutdown_video();

}  // namespace platform
