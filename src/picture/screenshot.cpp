#include "picture/screenshot.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "picture/picture_writer.h"
#include "platform/palette.h"
#include "platform/surface.h"

namespace picture {

namespace {

constexpr int NAME_CAPACITY = 32;
constexpr int NAME_LIMIT = 100000;  // cap00000.lbm is as far as anyone takes it

bool exists(const char* name) {
    struct stat st;
    return lstat(name, &st) == 0;
}

void copy_screen_row(uint8_t* row_buffer, int row) {
    std::memcpy(row_buffer, platform::screen_row(row), platform::SCREEN_WIDTH);
}

}  // namespace

// No counter is kept: every shot searches again from cap000, so a removed
// shot's name is used again. A shot never replaces a file: when another copy
// of the game takes the same name first, the next name is tried.
int save_screenshot() {
    char name[NAME_CAPACITY];
    for (int i = 0; i < NAME_LIMIT; ++i) {
        std::snprintf(name, sizeof name, SCREENSHOT_NAME_FORMAT, i);
        if (exists(name)) continue;
        const int result = write_new_picture(name, platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT, copy_screen_row,
                                             platform::current_palette);
        if (result != PICTURE_EXISTS) return result;
    }
    return PICTURE_NOT_WRITTEN;
}

}  // namespace picture
