#include "frame/mode.h"
#include "frame/shown_game.h"
#include "level_editor/level_editor.h"
#include "platform/input.h"

namespace level_editor {

namespace {

constexpr int KEY_KILL = 'k';  // give up this attempt

// Back to editing with the drawing as it was when the try-out began; a passed
// try-out shows no summary and stores nothing.
void return_to_editor(frame::ShownGame& shown) {
    frame::stop_play(shown);
    show_editor(shown);
}

}  // namespace

void tryout_step(frame::ShownGame& shown) {
    if (platform::key_pressed(platform::KEY_ESCAPE) || shown.game.level_passed != 0) {
        return_to_editor(shown);
        return;
    }
    // A paused attempt waits; Escape still ends it.
    if (shown.paused) return;
    if (shown.game.hero_died != 0 || platform::key_pressed(KEY_KILL)) {
        // stop_play puts the grid back as decoded, so the attempt starts afresh.
        frame::stop_play(shown);
        frame::switch_mode(shown, frame::MODE_TRYOUT);
    }
}

}  // namespace level_editor
