/*
 * Turns each frame's key presses and a lost window focus into shown.paused, the flag play_step
 * checks before it acts on the level. Outside a person's running play the flag is simply cleared.
 * Each change during play goes through set_paused, so the bottom line follows the flag.
 */
#include "flow/pause.h"

#include "frame/mode.h"
#include "frame/shown_game.h"
#include "files/config.h"
#include "flow/bottom_line.h"
#include "flow/jingle.h"
#include "flow/move_bindings.h"
#include "flow/play_keys.h"
#include "platform/input.h"

namespace flow {

namespace {

bool pause_key_pressed() { return platform::key_pressed(KEY_PAUSE_PLAY) || platform::key_pressed(platform::KEY_PAUSE); }

void set_paused(frame::ShownGame& shown, bool on) {
    shown.paused = on;
    show_bottom_rest(shown);
}

}  // namespace

bool move_key_pressed() {
    for (const MoveBinding& move : MOVE_BINDINGS) {
        if (platform::key_pressed(files::settings.*move.key) || platform::key_pressed(files::settings.*move.pad)) {
            return true;
        }
    }
    return false;
}

void pause_step(frame::ShownGame& shown) {
    if (!frame::current_mode().runs_game || !shown.active || !shown.live_play) {
        shown.paused = false;
        return;
    }
    // This branch returns, so one press of P cannot pause and resume in the same frame.
    if (!shown.paused) {
        // Between levels (a jingle playing) there is nothing to pause.
        if (!jingle_pending() && (pause_key_pressed() || platform::focus_lost())) set_paused(shown, true);
        return;
    }
    // Focus is not tested here: getting it back leaves play paused until a key is pressed.
    if (pause_key_pressed() || move_key_pressed()) set_paused(shown, false);
}

}  // namespace flow
