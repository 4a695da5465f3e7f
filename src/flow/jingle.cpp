/*
 * Holds one jingle at a time in `jingle`; a non-null `end` marks it as pending, and starting
 * another replaces it.
 */
#include "flow/jingle.h"

#include "platform/sound.h"

namespace flow {

namespace {

// The jingle now playing: its effect, what follows it and the frames it
// still holds the screen for at least.
struct Jingle {
    JingleEnd end;
    int effect;
    int frames_left;
};

Jingle jingle = {nullptr, 0, 0};

void run_end(frame::ShownGame& shown) {
    const JingleEnd end = jingle.end;
    // Cleared before the call, so that an end which starts a new jingle does not have it wiped
    // afterwards.
    jingle.end = nullptr;
    jingle.frames_left = 0;
    if (end != nullptr) end(shown);
}

bool over() { return jingle.frames_left == 0 && !platform::sound_busy(); }

}  // namespace

void start_jingle(frame::ShownGame& shown, int effect, JingleEnd then, int least_frames) {
    platform::request_sound(platform::SOUND_BEFORE_JINGLE);
    platform::request_sound(effect);
    jingle = Jingle{then, effect, least_frames};
    if (over()) run_end(shown);
}

bool jingle_pending() { return jingle.end != nullptr; }

void update_jingle(frame::ShownGame& shown) {
    if (jingle.end == nullptr) return;
    // Counted before the test: with 50 frames to hold, the 50th update can already run the end.
    if (jingle.frames_left > 0) jingle.frames_left -= 1;
    if (over()) run_end(shown);
}

void finish_jingle(frame::ShownGame& shown) {
    if (jingle.end == nullptr) return;
    platform::stop_sound(jingle.effect);
    run_end(shown);
}

void drop_jingle() {
    // Without a pending jingle, `effect` is left over from an earlier one.
    if (jingle.end != nullptr) platform::stop_sound(jingle.effect);
    jingle.end = nullptr;
    jingle.frames_left = 0;
}

}  // namespace flow
