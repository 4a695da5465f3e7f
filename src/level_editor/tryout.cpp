#include "frame/shown_game.h"
#include "engine/game_tick.h"
#include "flow/pause.h"
#include "flow/play.h"
#include "frame/frame_state.h"
#include "level_editor/editor_state.h"
#include "level_editor/level_editor.h"
#include "platform/input.h"

namespace level_editor {

namespace {

constexpr int KEY_KILL = 'k';  // give up this attempt

// Back to editing with the drawing as it was when the try-out began; a passed
// try-out shows no summary and stores nothing.
void return_to_editor() {
    frame::stop_play();
    show_editor();
}

}  // namespace

void tryout_handler(int, int) {
    if (platform::key_pressed(platform::KEY_ESCAPE) || frame::game.level_passed != 0) {
        return_to_editor();
        return;
    }
    // A paused attempt waits; Escape still ends it.
    if (flow::paused()) return;
    if (frame::game.hero_died != 0 || platform::key_pressed(KEY_KILL)) {
        // stop_play puts the grid back as decoded, so the attempt starts afresh.
        frame::stop_play();
        flow::start_play();
    }
}

}  // namespace level_editor
