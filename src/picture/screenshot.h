// Alt+c: the whole screen saved as a numbered picture in the working directory,
// as IFF ILBM and as PNG.
#pragma once

namespace picture {

constexpr const char* SCREENSHOT_NAME_FORMAT = "cap%03d.lbm";
constexpr const char* SCREENSHOT_PNG_NAME_FORMAT = "cap%03d.png";

// Writes the screen and the current palette to the first "capNNN.lbm" that
// does not exist yet, and the same picture as "capNNN.png" beside it.
// Returns PICTURE_WRITTEN, or PICTURE_NOT_WRITTEN (logged) when either file
// could not be written; whatever was written is whole.
int save_screenshot();

}  // namespace picture
