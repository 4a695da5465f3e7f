// Where the 640 x 480 screen lands on the desktop: the whole-number scale of
// a window that fits the desktop's usable area, and the full-screen mode that
// shows the screen at a whole-number scale with black borders around it.
#pragma once

namespace platform {

constexpr int MAX_WINDOW_SCALE = 16;
// The window's title bar and frame, which the desktop's usable area does not
// leave room for by itself.
constexpr int WINDOW_FRAME_ALLOWANCE = 48;

// The largest scale s >= 1 at which a 640s x 480s window and its frame fit in
// an area of usable_width x usable_height (1 when even 1 does not fit).
int fitting_window_scale(int usable_width, int usable_height);

// The video mode asked of the media layer and where the screen sits in it.
// The media layer stretches a full-screen mode over the whole desktop, so a
// mode of desktop / s pixels shows every screen pixel as an s x s block; the
// screen is centred in it and the rest stays black.
struct DisplayLayout {
    int mode_width;
    int mode_height;
    int offset_x;  // the screen's top-left corner in the mode
    int offset_y;
};

// A window: the mode is the screen itself (the media layer scales the window).
DisplayLayout window_layout();

// Full screen on a desktop of the given size: the largest whole-number scale
// that fits; a desktop smaller than the screen gets the screen as it is, to
// be shrunk to fit by the media layer.
DisplayLayout full_screen_layout(int desktop_width, int desktop_height);

}  // namespace platform
