#include "platform/sound.h"

namespace platform {

namespace {
bool audio_open = false;  // the output is opened by the audio layer at start-up
}

void request_sound(int command) {
    if (!audio_open) return;
    (void)command;
}

void stop_sound(int effect) { request_sound(effect + SOUND_STOP); }

}  // namespace platform
