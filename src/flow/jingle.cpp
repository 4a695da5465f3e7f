#include "flow/jingle.h"

#include "platform/sound.h"

namespace flow {

void play_jingle(int effect) {
    platform::request_sound(platform::SOUND_BEFORE_JINGLE);
    platform::request_sound(effect);
    platform::wait_sound();
}

}  // namespace flow
