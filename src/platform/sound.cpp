#include "platform/sound.h"

#include <SDL.h>

#include "platform/audio_output.h"
#include "platform/mixer.h"
#include "platform/mixer_device.h"

namespace platform {

namespace {

constexpr const char* SAMPLE_FILES[SOUND_EFFECT_COUNT] = {"fall.raw", "dig.raw", "pop.raw", "victory.raw", "death.raw"};
constexpr int FULL_RING_WAIT_MS = 1;  // the mixer empties the ring every 46 ms
static_assert(VOLUME_MAX == FULL_GAIN, "the mixer starts at the full volume");

void play_output() { SDL_PauseAudio(0); }

// The samples stay loaded while the output rests; without an output they go.
void lose_output() {
    mixer.output_open = false;
    mixer.output_resting = false;
    free_samples();
    reset_mixer();
}

bool wake_output() {
    if (!mixer.output_resting) return true;
    mixer.output_resting = false;
    if (!open_audio_output()) {
        lose_output();
        return false;
    }
    play_output();
    return true;
}

}  // namespace

int start_audio() {
    // The mix buffer is a static table, so there is no memory to run out of.
    reset_mixer();

    // Nothing plays yet: on the desktop the output rests from the start and
    // the first sound opens it (should that fail, the game goes on silently),
    // so that no audio thread runs before there is a sound.
    const bool resting = output_opens_with_first_sound();
    if (!resting && !open_audio_output()) return AUDIO_NO_OUTPUT;
    mixer.output_open = true;
    mixer.output_resting = resting;
    for (int effect = 0; effect < SOUND_EFFECT_COUNT; ++effect) load_sample(effect, SAMPLE_FILES[effect]);
    if (!resting) play_output();
    return 0;
}

void close_audio() {
    if (!mixer.output_open) return;
    if (!mixer.output_resting) SDL_CloseAudio();
    // The audio thread has stopped: nothing reads the samples any more.
    lose_output();
}

void rest_audio() {
    if (!mixer.output_open || mixer.output_resting || sound_busy()) return;
    // No channel is busy and the ring is empty: the mixer has nothing left.
    mixer.output_resting = rest_audio_output();
}

bool audio_is_open() { return mixer.output_open; }

void request_sound(int command) {
    // A resting output plays nothing: only a start is worth waking it for.
    const bool starts = command >= 0 && command < SOUND_STOP;
    if (!mixer.output_open || (mixer.output_resting && !starts) || !wake_output()) return;
    // Not dropped when full: the mixer takes every queued command each callback.
    while (!queue_command(static_cast<uint8_t>(command))) SDL_Delay(FULL_RING_WAIT_MS);
}

void stop_sound(int effect) { request_sound(effect + SOUND_STOP); }

bool sound_busy() {
    // A start still in the ring has not raised sound_playing yet.
    return mixer.output_open && (!command_ring_empty() || mixer.sound_playing.load());
}

void wait_sound() {
    while (sound_busy()) {
        if (mixer.sound_playing.load()) {
            mixer.sound_playing.wait(true);  // the mixer wakes it when the last channel falls idle
        } else {
            SDL_Delay(FULL_RING_WAIT_MS);  // a start still in the ring: the next callback takes it
        }
    }
}

void change_volume(int delta) {
    if ((delta > 0 && mixer.volume >= VOLUME_MAX) || (delta < 0 && mixer.volume <= 0)) return;
    set_volume(mixer.volume + delta);
}

void set_volume(int level) {
    mixer.volume = level < 0 ? 0 : level > VOLUME_MAX ? VOLUME_MAX : level;
    set_pcm_volume(mixer.volume * MIXER_FULL_LEVEL / VOLUME_MAX);
    set_mix_gain(mixer_device_open() ? VOLUME_MAX : mixer.volume);
}

int volume() { return mixer.volume; }

}  // namespace platform
