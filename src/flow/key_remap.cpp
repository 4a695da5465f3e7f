#include "flow/key_remap.h"

#include <cstdio>

#include "app/config.h"
#include "app/data_dir.h"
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
    int app::Settings::*key;
};

constexpr Binding bindings[REMAP_ROWS] = {
    {"key for moving up", &app::Settings::upkey},
    {"key for moving down", &app::Settings::downkey},
    {"key for moving left", &app::Settings::leftkey},
    {"key for moving right", &app::Settings::rightkey},
    {"key for digging left", &app::Settings::digleftkey},
    {"key for digging right", &app::Settings::digrightkey},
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

void remap_keys() {
    platform::clear_screen();
    for (int r = 0; r < REMAP_ROWS; ++r) ask_key(bindings[r].prompt, &(app::settings.*bindings[r].key), r);
    char path[app::PATH_CAPACITY];
    if (app::user_file_path(app::CONFIG_FILE_NAME, path)) app::write_config(path);
}

}  // namespace flow
