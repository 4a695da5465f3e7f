// The size of the desktop the game opens on, asked of the media layer after
// it has started and before the first video mode is set.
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

}  // namespace platform
