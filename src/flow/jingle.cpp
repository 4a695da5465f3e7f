/*
 * Keeps one callback to run after the effect being played; a non-null pending_end is the only sign
 * that a jingle is under way.
 */
#include "flow/jingle.h"

#include "platform/sound.h"

namespace flow {

namespace {

JingleEnd pending_end = nullptr;
int playing_effect = 0;

void run_end(frame::ShownGame& shown) {
    const JingleEnd end = pending_end;
    // Cleared before the call, because the end may start another jingle; clearing afterwards would
    // wipe that one's callback and it would never run.
    pending_end = nullptr;
    if (end != nullptr) end(shown);
}

}  // namespace

void start_jingle(frame::ShownGame& shown, int effect, JingleEnd then) {
    platform::request_sound(platform::SOUND_BEFORE_JINGLE);
    platform::request_sound(effect);
    playing_effect = effect;
    pending_end = then;
    if (!platform::sound_busy()) run_end(shown);
}

bool jingle_pending() { return pending_end != nullptr; }

void update_jingle(frame::ShownGame& shown) {
    if (pending_end != nullptr && !platform::sound_busy()) run_end(shown);
}

void finish_jingle(frame::ShownGame& shown) {
    if (pending_end == nullptr) return;
    platform::stop_sound(playing_effect);
    run_end(shown);
}

void drop_jingle() {
    if (pending_end != nullptr) platform::stop_sound(playing_effect);
    pending_end = nullptr;
}

}  // namespace flow
