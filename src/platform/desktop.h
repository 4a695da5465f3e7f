// The desktop the game opens on: its size, the part a window may take, and
// the window's place on it. Asked of the media layer once it has started.
#pragma once

namespace platform {

struct DesktopArea {
    int width;
    int height;
};

// The whole desktop: what full screen covers.
DesktopArea desktop_size();

// The part of the desktop a window may take (without panels and docks);
// the whole desktop when the media layer cannot tell.
DesktopArea usable_desktop_area();

// Puts the window in the middle of the desktop, where the media layer can
// (a window back from full screen keeps the corner it had at its old size).
void centre_window();

}  // namespace platform
