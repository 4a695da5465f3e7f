// The media layer and the display: start-up, the window or full-screen mode
// the screen is shown in, and shutdown. Presenting the screen's pixels is
// platform/present.h's.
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
constexpr int FIT_SCALE = 0;  // the largest window scale that fits the desktop

// Brings up the media layer (timer, video, joystick), opens joystick 0 and the
// mixer device, and opens the display: a window showing every screen pixel as
// a scale x scale block (FIT_SCALE: the largest that fits the desktop's usable
// area), or full screen. Exits the program with one of the statuses above when
// that fails. The handheld build is always full screen at 640 x 480.
void init_video(bool fullscreen = DEFAULT_FULLSCREEN, int scale = FIT_SCALE);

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
// one is then kept).
bool toggle_fullscreen();

// Hands 256 red, green, blue entries to the display (logical and physical).
void give_palette_to_display(const unsigned char* rgb);

// The media layer's text for its last failure.
const char* media_layer_error();

// Closes the joystick and the mixer device and shuts the media layer down.
void shutdown_video();

}  // namespace platform
