// Sound effects: requests from the game to the mixer on the audio thread,
// the audio output itself and the volume.
#pragma once

namespace platform {

enum SoundEffect { SOUND_FALL = 0, SOUND_DIG = 1, SOUND_POP = 2, SOUND_VICTORY = 3, SOUND_DEATH = 4 };

constexpr int SOUND_STOP = 64;            // effect + SOUND_STOP stops that effect
constexpr int SOUND_BEFORE_JINGLE = -1;   // sent before a jingle starts

constexpr int AUDIO_RATE = 11025;
constexpr int AUDIO_NO_OUTPUT = -1;  // start_audio's failure result

constexpr int VOLUME_MAX = 100;
constexpr int VOLUME_STEP = 10;

// Loads the five samples for the output (11025 Hz, unsigned 8-bit, mono,
// 512-sample buffers). On the desktop the output rests until the first sound
// opens it; elsewhere it opens and starts playing now.
// 0, or AUDIO_NO_OUTPUT after writing the media layer's reason to standard
// error; the game then runs without sound (as it does when the first sound
// finds no output).
int start_audio();
void close_audio();
bool audio_is_open();

// Starts (effect), stops (effect + 64) or prepares a jingle (-1). Without an
// open audio output requests have no effect. No request is lost: when the
// ring is full the caller waits for the mixer to take commands. A resting
// output is opened again first; should that fail, the game goes on silently.
void request_sound(int command);

// Lets the output rest while it has nothing to play: it closes, so that no
// audio thread wakes up every buffer only to play silence, and the next
// request opens it again. Does nothing while a sound plays or is requested.
// Closing waits for the output's current buffer, so it is meant for screens
// where no game runs (menus, editors).
void rest_audio();
void stop_sound(int effect);

// Returns once every requested effect has finished; at once without audio.
// Blocks the main thread meanwhile.
void wait_sound();

// True while a requested effect has not finished; false without audio.
bool sound_busy();

// +10 or -10: changes the volume within 0..100 and gives the mixer device
// level volume * 80 / 100. At the limit nothing happens. Where there is no
// mixer device (every desktop) the mixer itself plays at that share.
void change_volume(int delta);
// Any level 0..100 at once (the configuration's, or mute).
void set_volume(int level);
int volume();

}  // namespace platform
