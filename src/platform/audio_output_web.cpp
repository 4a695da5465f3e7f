// The audio output in a browser tab. The browser plays nothing slower than
// 22050 Hz and the media layer there does not convert rates, so the output
// runs at twice the mixer's rate: each callback takes one chunk from the mixer
// and plays every sample twice. The output starts with the page's click,
// which browsers require before a page may sound. While no game runs and
// nothing plays, the output closes and the browser's audio rests; the
// browser lets the page wake it again without another click.
#include "platform/audio_output.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdio>

#include "platform/mixer.h"
#include "platform/sound.h"

namespace platform {

namespace {

constexpr int RATE_FACTOR = 2;
constexpr int OUTPUT_RATE = AUDIO_RATE * RATE_FACTOR;

// The chunk is mixed into the buffer's second half and spread over the whole
// of it from the front: each write lands before any sample still to be read.
void doubling_callback(void* the_mixer, Uint8* stream, int length) {
    const int mixed = length / RATE_FACTOR;
    mix_audio(*static_cast<Mixer*>(the_mixer), stream + mixed, mixed);
    for (int i = 0; i < mixed; ++i) {
        const Uint8 sample = stream[mixed + i];
        for (int k = 0; k < RATE_FACTOR; ++k) stream[RATE_FACTOR * i + k] = sample;
    }
}

EM_JS(void, page_audio_running, (int running), {
    var context = SDL.audioContext;
    if (!context) return;
    if (running) {
        context.resume();
    } else {
        context.suspend();
    }
});

}  // namespace

bool open_audio_output() {
    SDL_AudioSpec wanted = {};
    wanted.freq = OUTPUT_RATE;
    wanted.format = AUDIO_U8;
    wanted.channels = 1;
    wanted.samples = CHUNK_BYTES * RATE_FACTOR;
    wanted.callback = doubling_callback;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained = {};
    if (SDL_OpenAudio(&wanted, &obtained) < 0) {
        fprintf(stderr, "Couldn't open audio: %s\n", SDL_GetError());
        return false;
    }
    if (obtained.freq != OUTPUT_RATE || obtained.samples != wanted.samples) {
        fprintf(stderr, "Couldn't open audio: the browser offers %d Hz in blocks of %d\n", obtained.freq,
                obtained.samples);
        SDL_CloseAudio();
        return false;
    }
    page_audio_running(1);
    return true;
}

bool output_opens_with_first_sound() { return false; }

bool rest_audio_output() {
    SDL_CloseAudio();
    page_audio_running(0);
    return true;
}

}  // namespace platform
