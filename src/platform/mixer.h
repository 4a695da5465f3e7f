// The mixer that runs on the audio thread: the sample store, the command ring
// it reads, 16 channels and the clip table. It shares only the ring and
// `sound_playing` with the main thread and takes no lock.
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

extern Sample samples[SOUND_EFFECT_COUNT];

// Cleared by the mixer when no channel is busy; set by it when a start
// command makes a channel busy, before the command leaves the ring.
extern std::atomic<bool> sound_playing;

// The share of its full level, 0..100, at which the mixer plays everything:
// the volume where no mixer device takes it. Read by the audio thread.
void set_mix_gain(int percent);
int mix_gain();

// Empties the ring and idles every channel. Only while no callback runs.
void reset_mixer();

// Fills the table that limits sums to the output range.
void fill_clip_table();

// Loads one effect's sample file from the first candidate place that opens it.
void load_sample(int effect, const char* file_name);
void free_samples();

// The ring's write side (main thread only). False when the ring is full.
bool queue_command(uint8_t command);

// True when the mixer has taken every queued command.
bool command_ring_empty();

// The mixing callback: fills `length` bytes of unsigned 8-bit output, one
// chunk of every busy channel per 512 bytes.
void mix_audio(uint8_t* out, int length);

}  // namespace platform
