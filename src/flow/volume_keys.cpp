#include "flow/volume_keys.h"

#include <cstdio>

#include "files/config.h"
#include "files/data_dir.h"
#include "flow/bottom_line.h"
#include "flow/play_keys.h"
#include "platform/input.h"
#include "platform/sound.h"

namespace flow {

namespace {

constexpr int NOTE_BYTES = 24;

int level_before_mute = platform::VOLUME_MAX;

void toggle_mute() {
    if (platform::volume() > 0) {
        level_before_mute = platform::volume();
        platform::set_volume(0);
    } else {
        platform::set_volume(level_before_mute > 0 ? level_before_mute : platform::VOLUME_MAX);
    }
}

// Kept at once, so the next start has it whatever happens to this run.
// False when the file could not be written (logged).
bool keep_volume() {
    files::settings.volume = platform::volume();
    char path[files::PATH_CAPACITY];
    return files::user_file_path(files::CONFIG_FILE_NAME, path) && files::write_config(path);
}

void show_volume(bool kept) {
    char note[NOTE_BYTES];
    const char* unsaved = kept ? "" : " NOT SAVED";
    if (platform::volume() == 0) {
        std::snprintf(note, sizeof note, "SOUND OFF%s", unsaved);
    } else {
        std::snprintf(note, sizeof note, "VOLUME %d%s", platform::volume(), unsaved);
    }
    show_bottom_note(note, BOTTOM_NOTE_FRAMES);
}

}  // namespace

void volume_step() {
    if (!on_game_screen()) return;
    const bool louder = platform::key_pressed(KEY_LOUDER) || platform::key_pressed(KEY_LOUDER_SHIFTED);
    const bool quieter = platform::key_pressed(KEY_QUIETER);
    const bool mute = platform::key_pressed(KEY_MUTE);
    if (!louder && !quieter && !mute) return;
    if (mute) {
        toggle_mute();
    } else {
        platform::change_volume(louder ? platform::VOLUME_STEP : -platform::VOLUME_STEP);
    }
    show_volume(keep_volume());
}

void apply_configured_volume() {
    // A level off the steps (edited by hand) is taken down to the step below.
    const int level = files::settings.volume / platform::VOLUME_STEP * platform::VOLUME_STEP;
    platform::set_volume(level);
}

}  // namespace flow
