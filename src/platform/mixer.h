// The mixer that runs on the audio thread: the sample store, the command ring
// it reads and 16 channels. It shares only the ring, the gain and
// `sound_playing` with the main thread and takes no lock. The main thread's
// side of the sound (the output, the volume, the mixer device) keeps its
// state in the same object, so that all of the sound is one object.
#pragma once
#include <atomic>
#include <cstdint>

namespace platform {

constexpr int SOUND_EFFECT_COUNT = 5;
constexpr int CHUNK_BYTES = 512;  // one callback's worth of output samples
constexpr int CHANNEL_COUNT = 16;
constexpr int COMMAND_RING_SIZE = 32;
constexpr int COMMAND_EFFECT_MASK = 0x3f;
constexpr int COMMAND_STOP_BIT = 0x40;
constexpr int SAMPLE_NOT_FOUND = -1;  // chunk count of a sample found nowhere
constexpr int SILENCE = 128;          // unsigned 8-bit output level of silence

// One effect's sound: signed 8-bit values padded with silence to whole chunks.
struct Sample {
    int8_t* data;  // null when the file was not found or memory ran out
    int chunks;    // SAMPLE_NOT_FOUND when no candidate file opened
};

struct MixerChannel {
    uint8_t command;
    int position;  // 0 idle, otherwise 1 + the chunk to play next
};

constexpr int FULL_GAIN = 100;

struct Mixer {
    Sample samples[SOUND_EFFECT_COUNT] = {{nullptr, SAMPLE_NOT_FOUND},
                                          {nullptr, SAMPLE_NOT_FOUND},
                                          {nullptr, SAMPLE_NOT_FOUND},
                                          {nullptr, SAMPLE_NOT_FOUND},
                                          {nullptr, SAMPLE_NOT_FOUND}};
    // Cleared by the mixer when no channel is busy; set by it when a start
    // command makes a channel busy, before the command leaves the ring.
    std::atomic<bool> sound_playing{false};
    std::atomic<int> gain{FULL_GAIN};  // percent of the full level
    uint8_t ring[COMMAND_RING_SIZE] = {};
    // Each index is written by one thread only: write by the main thread,
    // read by the audio thread.
    std::atomic<int> write_index{0};
    std::atomic<int> read_index{0};
    MixerChannel channels[CHANNEL_COUNT] = {};

    // The main thread's side (platform/sound.h, platform/mixer_device.h).
    bool output_open = false;
    bool output_resting = false;   // closed while silent, opened by the next request
    int volume = FULL_GAIN;        // 0..100, the player's volume
    int device_fd = -1;            // the mixer device, or -1
    int last_device_request = -1;  // the last level asked of it
};

// The program's sound: one mixer, one output.
extern Mixer mixer;

// The share of its full level, 0..100, at which the mixer plays everything:
// the volume where no mixer device takes it. Read by the audio thread.
void set_mix_gain(int percent);
int mix_gain();

// Empties the ring and idles every channel. Only while no callback runs.
void reset_mixer();

// Loads one effect's sample file from the first candidate place that opens it.
void load_sample(int effect, const char* file_name);
void free_samples();

// The ring's write side (main thread only). False when the ring is full.
bool queue_command(uint8_t command);

// True when the mixer has taken every queued command.
bool command_ring_empty();

// The mixing callback (its user data is the mixer): fills `length` bytes of unsigned 8-bit output, one
// chunk of every busy channel per 512 bytes.
void mix_audio(Mixer& mixer, uint8_t* out, int length);

}  // namespace platform
