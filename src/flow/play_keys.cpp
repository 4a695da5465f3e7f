/*
 * Tells whether a key or button code is already taken by play, by searching one fixed table; a new
 * play key must be added there too, or used_by_play answers false for it.
 */
#include "flow/play_keys.h"

namespace flow {

namespace {

constexpr int PLAY_KEYS[] = {
    KEY_LEAVE,          KEY_KILL,           KEY_PAUSE_PLAY,      platform::KEY_PAUSE,  platform::KEY_ESCAPE,
    KEY_PREVIOUS_LEVEL, KEY_NEXT_LEVEL,     platform::KEY_SPACE, KEY_QUIETER,          KEY_LOUDER,
    KEY_LOUDER_SHIFTED, KEY_MUTE,           platform::KEY_ALT_Q, platform::KEY_ALT_X,  platform::KEY_ALT_C,
    platform::KEY_ALT_RETURN, KEY_HINT,         KEY_REWIND,          PAD_HINT,             PAD_REWIND,
};

}  // namespace

bool used_by_play(int code) {
    for (int key : PLAY_KEYS) {
        if (key == code) return true;
    }
    return false;
}

}  // namespace flow
