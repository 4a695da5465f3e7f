// Alt+c: the whole screen saved as a numbered picture in the working directory,
// as IFF ILBM and as PNG.
#pragma once

namespace picture {

constexpr const char* SCREENSHOT_NAME_FORMAT = "cap%03d.lbm";
constexpr const char* SCREENSHOT_PNG_NAME_FORMAT = "cap%03d.png";

// Writes the screen and the current palette to the first "capNNN.lbm" that
// does not open for reading, and the same picture as "capNNN.png" beside it.
// Returns write_picture's result; callers ignore it.
int save_screenshot();

}  // namespace picture
