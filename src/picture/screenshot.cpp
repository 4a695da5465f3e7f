#include "picture/screenshot.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "picture/picture_writer.h"
#include "picture/png_writer.h"
#include "platform/palette.h"
#include "platform/screen.h"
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

const uint8_t* screen_row(int y, const void*) { return platform::screen_row(y); }

}  // namespace

// No counter is kept: every shot searches again from cap000, so a removed
// shot's name is used again. The PNG beside it, with the same number, is what
// people open on a desktop. A shot never replaces a file: a number is taken
// only while neither of its files exists, and when another copy of the game
// takes it first the next number is tried.
Screenshot save_screenshot() {
    char name[NAME_CAPACITY];
    Screenshot shot{PICTURE_NOT_WRITTEN, ""};
    for (int number = 0; number < NAME_LIMIT; ++number) {
        std::snprintf(name, sizeof name, SCREENSHOT_NAME_FORMAT, number);
        std::snprintf(shot.png_name, sizeof shot.png_name, SCREENSHOT_PNG_NAME_FORMAT, number);
        if (exists(name) || exists(shot.png_name)) continue;
        const int result = write_new_picture(name, platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT, copy_screen_row,
                                             platform::screen.current_palette);
        if (result == PICTURE_EXISTS) continue;
        if (result == PICTURE_WRITTEN &&
            write_new_png(shot.png_name, platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT, PngColours::INDEXED,
                          platform::screen.current_palette, screen_row, nullptr)) {
            shot.result = PICTURE_WRITTEN;
            return shot;
        }
        shot.result = result == PICTURE_WRITTEN ? PICTURE_NOT_WRITTEN : result;
        break;
    }
    shot.png_name[0] = '\0';
    return shot;
}

}  // namespace picture
