#include "flow/key_remap.h"

#include <cstdio>

#include "files/config.h"
#include "files/data_dir.h"
#include "flow/key_wait.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/video.h"

namespace flow {

namespace {

constexpr int FIRST_ROW_Y = 64;
constexpr int ROW_HEIGHT = 12;
constexpr int LINE_BYTES = 64;

struct Binding {
    const char* prompt;
    int files::Settings::*key;
};

constexpr Binding bindings[REMAP_ROWS] = {
    {"key for moving up", &files::Settings::upkey},
    {"key for moving down", &files::Settings::downkey},
    {"key for moving left", &files::Settings::leftkey},
    {"key for moving right", &files::Settings::rightkey},
    {"key for digging left", &files::Settings::digleftkey},
    {"key for digging right", &files::Settings::digrightkey},
};

}  // namespace

void ask_key(const char* prompt, int* binding, int row) {
    const int y = FIRST_ROW_Y + ROW_HEIGHT * row;
    char line[LINE_BYTES];
    std::snprintf(line, sizeof line, "Press %s:", prompt);
    platform::draw_text(line, 0, y);
    platform::update_screen();

    const int key = wait_for_key();
    if (key != platform::KEY_ESCAPE) *binding = key;

    std::snprintf(line, sizeof line, "Press %s:%x", prompt, static_cast<unsigned>(*binding));
    platform::draw_text(line, 0, y);
    platform::update_screen();
}

bool remap_keys() {
    platform::clear_screen();
    for (int r = 0; r < REMAP_ROWS; ++r) ask_key(bindings[r].prompt, &(files::settings.*bindings[r].key), r);
    char path[files::PATH_CAPACITY];
    return files::user_file_path(files::CONFIG_FILE_NAME, path) && files::write_config(path);
}

}  // namespace flow
