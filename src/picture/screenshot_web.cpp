// Alt+c in a browser tab: the page has no working directory a person could
// open, so the screen is offered as a PNG download, cap000.png, cap001.png, ...
// numbered from the start of the page (the browser renames a name it has).
#include "picture/screenshot.h"

#include <cstdio>

#include "picture/picture_writer.h"
#include "platform/canvas_web.h"

namespace picture {

namespace {

constexpr const char* DOWNLOAD_NAME_FORMAT = "cap%03d.png";

int shots_offered = 0;

}  // namespace

Screenshot save_screenshot() {
    Screenshot shot{PICTURE_WRITTEN, ""};
    std::snprintf(shot.png_name, sizeof shot.png_name, DOWNLOAD_NAME_FORMAT, shots_offered++);
    platform::offer_screen_as_png(shot.png_name);
    return shot;
}

}  // namespace picture
