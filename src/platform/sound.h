// Sound effects: requests from the game to the mixer on the audio thread.
#pragma once

namespace platform {

enum SoundEffect { SOUND_FALL = 0, SOUND_DIG = 1, SOUND_POP = 2, SOUND_VICTORY = 3, SOUND_DEATH = 4 };

constexpr int SOUND_STOP = 64;            // effect + SOUND_STOP stops that effect
constexpr int SOUND_BEFORE_JINGLE = -1;   // sent before a jingle starts

// Starts (effect), stops (effect + 64) or prepares a jingle (-1). Without an
// open audio output requests have no effect.
void request_sound(int command);
void stop_sound(int effect);

}  // namespace platform
