// Alt+c: the whole screen saved as a numbered picture in the working directory,
// as IFF ILBM and as PNG (in a browser tab offered as a PNG download instead:
// screenshot_web.cpp).
#pragma once

namespace picture {

constexpr const char* SCREENSHOT_NAME_FORMAT = "cap%03d.lbm";
constexpr const char* SCREENSHOT_PNG_NAME_FORMAT = "cap%03d.png";

constexpr int SCREENSHOT_NAME_CAPACITY = 16;

struct Screenshot {
    int result;                              // PICTURE_WRITTEN, or PICTURE_NOT_WRITTEN (logged)
    char png_name[SCREENSHOT_NAME_CAPACITY];  // the PNG written or offered; "" when none
};

// Writes the screen and the current palette to the first "capNNN.lbm" that
// does not exist yet, and the same picture as "capNNN.png" beside it.
// Whatever was written is whole.
Screenshot save_screenshot();

}  // namespace picture
