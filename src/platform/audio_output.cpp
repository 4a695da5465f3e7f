#include "platform/audio_output.h"

#include <SDL.h>

#include <cstdio>

#include "platform/mixer.h"
#include "platform/sound.h"

namespace platform {

namespace {

void mixing_callback(void* the_mixer, Uint8* stream, int length) {
    mix_audio(*static_cast<Mixer*>(the_mixer), stream, length);
}

}  // namespace

bool open_audio_output() {
    SDL_AudioSpec wanted = {};
    wanted.freq = AUDIO_RATE;
    wanted.format = AUDIO_U8;
    wanted.channels = 1;
    wanted.samples = CHUNK_BYTES;
    wanted.callback = mixing_callback;
    wanted.userdata = &mixer;
    // Audio that did not come up with the rest of the media layer is tried
    // again here, so that a machine without sound only loses the sound.
    if ((SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) ||
        SDL_OpenAudio(&wanted, nullptr) < 0) {
        fprintf(stderr, "Couldn't open audio: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

bool output_opens_with_first_sound() {
#ifdef QUARRIMOX_HANDHELD
    return false;
#else
    return true;
#endif
}

bool rest_audio_output() {
#ifdef QUARRIMOX_HANDHELD
    return false;  // the handheld's output stays open from start to end
#else
    SDL_CloseAudio();
    return true;
#endif
}

}  // namespace platform
