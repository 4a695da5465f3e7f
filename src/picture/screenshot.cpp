#include "picture/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "picture/picture_writer.h"
#include "picture/png_writer.h"
#include "platform/palette.h"
#include "platform/surface.h"

namespace picture {

namespace {

constexpr int NAME_CAPACITY = 32;

bool opens_for_reading(const char* name) {
    const int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

void copy_screen_row(uint8_t* row_buffer, int row) {
    std::memcpy(row_buffer, platform::screen_row(row), platform::SCREEN_WIDTH);
}

const uint8_t* screen_row(int y, const void*) { return platform::screen_row(y); }

}  // namespace

// No counter is kept: every shot searches again from cap000, so a removed
// shot's name is used again. The PNG beside it, with the same number, is what
// people open on a desktop.
int save_screenshot() {
    char name[NAME_CAPACITY];
    int number = 0;
    for (;; ++number) {
        std::snprintf(name, sizeof name, SCREENSHOT_NAME_FORMAT, number);
        if (!opens_for_reading(name)) break;
    }
    const int result = write_picture(name, platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT, copy_screen_row,
                                     platform::current_palette);
    std::snprintf(name, sizeof name, SCREENSHOT_PNG_NAME_FORMAT, number);
    write_png(name, platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT, PngColours::INDEXED, platform::current_palette,
              screen_row, nullptr);
    return result;
}

}  // namespace picture
