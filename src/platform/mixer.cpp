/*
 * Plays sound effects by adding up 8-bit samples. The main thread loads samples and puts command
 * bytes in the ring; on the audio thread mix_audio has mix_chunk take these commands, start or
 * stop channels, add a chunk of each busy one, apply the gain and limit the sums through
 * clip_table. That table must be filled before the first callback, as its initial zeros are not
 * silence. The callback reads samples without a lock, so they may be loaded or freed only while
 * none runs.
 */
#include "platform/mixer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "files/data_dir.h"
#include "files/regular_file.h"

namespace platform {

Sample samples[SOUND_EFFECT_COUNT] = {
    {nullptr, SAMPLE_NOT_FOUND}, {nullptr, SAMPLE_NOT_FOUND}, {nullptr, SAMPLE_NOT_FOUND},
    {nullptr, SAMPLE_NOT_FOUND}, {nullptr, SAMPLE_NOT_FOUND}};

std::atomic<bool> sound_playing{false};

namespace {
constexpr int FULL_GAIN = 100;
std::atomic<int> gain{FULL_GAIN};
}  // namespace

namespace {

// Wraps an index, as the size is a power of two: (31 + 1) & 31 = 0.
constexpr int RING_MASK = COMMAND_RING_SIZE - 1;
// Sixteen channels of -128..127 add up to -2048..2032, well inside the table's -4096..4095.
constexpr int CLIP_LOW = -4096;
constexpr int CLIP_RANGE = 8192;
constexpr int SIGN_FLIP = 0x80;  // unsigned 8-bit sample to signed

struct Channel {
    uint8_t command;
    int position;  // 0 idle, otherwise 1 + the chunk to play next
};

uint8_t ring[COMMAND_RING_SIZE];
// Each index is written by one thread only: write by the main thread, read by
// the audio thread.
std::atomic<int> write_index{0};
std::atomic<int> read_index{0};

Channel channels[CHANNEL_COUNT];
int mix_buffer[CHUNK_BYTES];
uint8_t clip_table[CLIP_RANGE];

// The low six bits hold the effect: 2 starts effect 2 on the first idle channel, 0x42 idles each
// channel playing it.
void apply_command(uint8_t command) {
    const int effect = command & COMMAND_EFFECT_MASK;
    if (effect >= SOUND_EFFECT_COUNT) return;
    if (command & COMMAND_STOP_BIT) {
        for (Channel& channel : channels) {
            if (channel.position != 0 && (channel.command & COMMAND_EFFECT_MASK) == effect) channel.position = 0;
        }
        return;
    }
    for (Channel& channel : channels) {
        if (channel.position == 0) {
            channel.command = command;
            channel.position = 1;
            return;
        }
    }
    // Every channel busy: the start is dropped.
}

bool any_channel_busy() {
    for (const Channel& channel : channels) {
        if (channel.position != 0) return true;
    }
    return false;
}

void take_commands() {
    int r = read_index.load(std::memory_order_relaxed);
    // Acquire pairs with the release in queue_command, so the bytes before w are there to read.
    const int w = write_index.load(std::memory_order_acquire);
    if (r == w) return;
    for (; r != w; r = (r + 1) & RING_MASK) apply_command(ring[r]);
    // Raised before the commands leave the ring, so a waiter that finds the
    // ring empty also finds the flag of what they started.
    if (any_channel_busy()) sound_playing.store(true, std::memory_order_seq_cst);
    read_index.store(r, std::memory_order_release);
}

void mix_chunk(uint8_t* out) {
    take_commands();
    memset(mix_buffer, 0, sizeof mix_buffer);
    for (Channel& channel : channels) {
        if (channel.position == 0) continue;
        const Sample& sample = samples[channel.command & COMMAND_EFFECT_MASK];
        // A sample of 3 chunks plays at positions 1, 2 and 3; at 4 the channel goes idle, one
        // chunk after its last sound.
        if (sample.data == nullptr || channel.position > sample.chunks) {
            channel.position = 0;
            continue;
        }
        const int8_t* chunk = sample.data + (channel.position - 1) * CHUNK_BYTES;
        for (int i = 0; i < CHUNK_BYTES; ++i) mix_buffer[i] += chunk[i];
        ++channel.position;
    }
    const int percent = gain.load(std::memory_order_relaxed);
    if (percent != FULL_GAIN) {
        // Scaled before the limit, so that a loud sum is not cut needlessly: at 50 percent, 200
        // becomes 100.
        for (int i = 0; i < CHUNK_BYTES; ++i) mix_buffer[i] = mix_buffer[i] * percent / FULL_GAIN;
    }
    for (int i = 0; i < CHUNK_BYTES; ++i) out[i] = clip_table[mix_buffer[i] - CLIP_LOW];
    if (!any_channel_busy()) sound_playing.store(false, std::memory_order_seq_cst);
}

}  // namespace

void set_mix_gain(int percent) { gain.store(percent < 0 ? 0 : percent > FULL_GAIN ? FULL_GAIN : percent); }

int mix_gain() { return gain.load(); }

void reset_mixer() {
    write_index.store(0);
    read_index.store(0);
    memset(channels, 0, sizeof channels);
    memset(mix_buffer, 0, sizeof mix_buffer);
    sound_playing.store(false);
}

void fill_clip_table() {
    for (int i = 0; i < CLIP_RANGE; ++i) {
        // Sum 0 is entry 4096 and gives 128; sum 200 gives 328 and is held at 255.
        const int v = i + CLIP_LOW + SILENCE;
        clip_table[i] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
}

void load_sample(int effect, const char* file_name) {
    Sample& sample = samples[effect];
    free(sample.data);
    sample = Sample{nullptr, SAMPLE_NOT_FOUND};

    char path[files::PATH_CAPACITY];
    int fd = -1;
    for (int n = 0; fd < 0; ++n) {
        if (!files::candidate_path(file_name, n, path)) return;
        fd = files::open_regular_file(path);  // a FIFO of that name must not hang start-up
    }
    struct stat info;
    // A size of 0 leaves chunks 0 and data null: found, but silent.
    if (fstat(fd, &info) != 0) info.st_size = 0;
    const long size = static_cast<long>(info.st_size);
    // Rounded up: 1000 bytes need 2 chunks, and calloc's zeros, silence in signed form, pad the
    // last 24.
    sample.chunks = static_cast<int>((size + CHUNK_BYTES - 1) / CHUNK_BYTES);
    if (sample.chunks > 0) sample.data = static_cast<int8_t*>(calloc(sample.chunks, CHUNK_BYTES));
    if (sample.data == nullptr) {
        close(fd);
        return;
    }
    // Bytes that cannot be read stay silent.
    uint8_t* bytes = reinterpret_cast<uint8_t*>(sample.data);
    long done = 0;
    while (done < size) {
        const ssize_t got = read(fd, bytes + done, size - done);
        if (got <= 0) break;
        done += got;
    }
    // 0x80 becomes 0 and 0xff becomes 127. The padding is not flipped, as it would turn into -128.
    for (long i = 0; i < done; ++i) bytes[i] ^= SIGN_FLIP;
    close(fd);
}

void free_samples() {
    for (Sample& sample : samples) {
        free(sample.data);
        sample = Sample{nullptr, SAMPLE_NOT_FOUND};
    }
}

bool queue_command(uint8_t command) {
    const int w = write_index.load(std::memory_order_relaxed);
    const int next = (w + 1) & RING_MASK;
    // One slot stays unused, so that full differs from empty: at most 31 commands wait.
    if (next == read_index.load(std::memory_order_acquire)) return false;
    ring[w] = command;
    // Published after the byte is stored, or the audio thread could read a stale one.
    write_index.store(next, std::memory_order_release);
    return true;
}

bool command_ring_empty() {
    return read_index.load(std::memory_order_acquire) == write_index.load(std::memory_order_relaxed);
}

void mix_audio(uint8_t* out, int length) {
    // 1300 bytes give two chunks and 276 bytes of silence.
    for (; length >= CHUNK_BYTES; length -= CHUNK_BYTES, out += CHUNK_BYTES) mix_chunk(out);
    // The output is asked for in whole chunks; anything else stays silent.
    if (length > 0) memset(out, SILENCE, length);
}

}  // namespace platform
