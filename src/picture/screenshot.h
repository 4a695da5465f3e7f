// Alt+c: the whole screen saved as a numbered picture in the working directory.
#pragma once

namespace picture {

constexpr const char* SCREENSHOT_NAME_FORMAT = "cap%03d.lbm";

// Writes the screen and the current palette to the first "capNNN.lbm" that
// does not exist yet. Returns PICTURE_WRITTEN or PICTURE_NOT_WRITTEN (logged).
int save_screenshot();

}  // namespace picture
