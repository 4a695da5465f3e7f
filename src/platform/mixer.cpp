/*
 * Mixes the sound effects into unsigned 8-bit output, steered by one-byte commands that the main
 * thread leaves in a ring. Each chunk first takes the waiting commands, which start or stop
 * channels, then adds up one chunk from every busy channel. Each ring index has a single writer,
 * which lets the two threads share the ring without a lock. The samples have no such protection,
 * so load or free them only while no callback runs.
 */
#include "platform/mixer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "files/data_dir.h"
#include "files/regular_file.h"

namespace platform {

Mixer mixer;

namespace {

// Wraps an index only because the ring size is a power of two: (31 + 1) & 31 = 0.
constexpr int RING_MASK = COMMAND_RING_SIZE - 1;
constexpr int OUTPUT_HIGHEST = 255;
constexpr int SIGN_FLIP = 0x80;  // unsigned 8-bit sample to signed

// 0x02 starts effect 2 on the first idle channel, and 0x42 stops every channel playing it. A start
// does not look for the effect elsewhere, so an effect can overlap itself.
void apply_command(Mixer& mixer, uint8_t command) {
    const int effect = command & COMMAND_EFFECT_MASK;
    if (effect >= SOUND_EFFECT_COUNT) return;
    if (command & COMMAND_STOP_BIT) {
        for (MixerChannel& channel : mixer.channels) {
            if (channel.position != 0 && (channel.command & COMMAND_EFFECT_MASK) == effect) channel.position = 0;
        }
        return;
    }
    for (MixerChannel& channel : mixer.channels) {
        if (channel.position == 0) {
            channel.command = command;
            channel.position = 1;
            return;
        }
    }
    // Every channel busy: the start is dropped.
}

bool any_channel_busy(const Mixer& mixer) {
    for (const MixerChannel& channel : mixer.channels) {
        if (channel.position != 0) return true;
    }
    return false;
}

void take_commands(Mixer& mixer) {
    int r = mixer.read_index.load(std::memory_order_relaxed);
    // The acquire pairs with the release in queue_command, so the command bytes before this index
    // are visible here.
    const int w = mixer.write_index.load(std::memory_order_acquire);
    if (r == w) return;
    for (; r != w; r = (r + 1) & RING_MASK) apply_command(mixer, mixer.ring[r]);
    // Raised before the commands leave the ring, so a waiter that finds the
    // ring empty also finds the flag of what they started.
    if (any_channel_busy(mixer)) mixer.sound_playing.store(true, std::memory_order_seq_cst);
    mixer.read_index.store(r, std::memory_order_release);
}

void mix_chunk(Mixer& mixer, uint8_t* out) {
    take_commands(mixer);
    // Sixteen channels of -128..127 add up to -2048..2032 at most, so int sums need no clamping
    // until the output.
    int mix_buffer[CHUNK_BYTES] = {};
    for (MixerChannel& channel : mixer.channels) {
        if (channel.position == 0) continue;
        const Sample& sample = mixer.samples[channel.command & COMMAND_EFFECT_MASK];
        // Positions count from 1: a sample of 3 chunks plays at 1, 2 and 3, and its channel goes
        // idle at 4, one chunk later.
        if (sample.data == nullptr || channel.position > sample.chunks) {
            channel.position = 0;
            continue;
        }
        const int8_t* chunk = sample.data + (channel.position - 1) * CHUNK_BYTES;
        for (int i = 0; i < CHUNK_BYTES; ++i) mix_buffer[i] += chunk[i];
        ++channel.position;
    }
    // The gain is applied before clamping, so a sum of 200 at 50 percent becomes 100 and leaves as
    // 228, unclipped.
    const int percent = mixer.gain.load(std::memory_order_relaxed);
    if (percent != FULL_GAIN) {
        for (int i = 0; i < CHUNK_BYTES; ++i) mix_buffer[i] = mix_buffer[i] * percent / FULL_GAIN;
    }
    for (int i = 0; i < CHUNK_BYTES; ++i)
        out[i] = static_cast<uint8_t>(std::clamp(mix_buffer[i] + SILENCE, 0, OUTPUT_HIGHEST));
    // The exchange tells whether the flag was up, so waiters are notified once when the sound
    // ends, not on every silent chunk.
    if (!any_channel_busy(mixer) && mixer.sound_playing.exchange(false, std::memory_order_seq_cst)) {
        mixer.sound_playing.notify_all();
    }
}

}  // namespace

void set_mix_gain(int percent) { mixer.gain.store(percent < 0 ? 0 : percent > FULL_GAIN ? FULL_GAIN : percent); }

int mix_gain() { return mixer.gain.load(); }

void reset_mixer() {
    mixer.write_index.store(0);
    mixer.read_index.store(0);
    memset(mixer.channels, 0, sizeof mixer.channels);
    mixer.sound_playing.store(false);
}

// The old sample goes first, so a failed load leaves the effect silent. The effect number is not
// checked and must be 0..4.
void load_sample(int effect, const char* file_name) {
    Sample& sample = mixer.samples[effect];
    free(sample.data);
    sample = Sample{nullptr, SAMPLE_NOT_FOUND};

    char path[files::PATH_CAPACITY];
    int fd = -1;
    for (int n = 0; fd < 0; ++n) {
        if (!files::candidate_path(file_name, n, path)) return;
        fd = files::open_regular_file(path);  // a FIFO of that name must not hang start-up
    }
    struct stat info;
    if (fstat(fd, &info) != 0) info.st_size = 0;
    const long size = static_cast<long>(info.st_size);
    // Rounds up: 1000 bytes take 2 chunks, and calloc leaves the last 24 bytes at 0, which is
    // silence in signed samples.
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
    // Flipping the top bit subtracts 128: 0x80 becomes 0 and 0xff becomes 127. The padding is
    // already signed and is left alone.
    for (long i = 0; i < done; ++i) bytes[i] ^= SIGN_FLIP;
    close(fd);
}

void free_samples() {
    for (Sample& sample : mixer.samples) {
        free(sample.data);
        sample = Sample{nullptr, SAMPLE_NOT_FOUND};
    }
}

bool queue_command(uint8_t command) {
    const int w = mixer.write_index.load(std::memory_order_relaxed);
    const int next = (w + 1) & RING_MASK;
    // One slot always stays free, since equal indexes mean empty; the ring holds 31 commands.
    if (next == mixer.read_index.load(std::memory_order_acquire)) return false;
    mixer.ring[w] = command;
    mixer.write_index.store(next, std::memory_order_release);
    return true;
}

bool command_ring_empty() {
    return mixer.read_index.load(std::memory_order_acquire) == mixer.write_index.load(std::memory_order_relaxed);
}

void mix_audio(Mixer& mixer, uint8_t* out, int length) {
    // A length of 1200 gives two mixed chunks and 176 bytes of silence.
    for (; length >= CHUNK_BYTES; length -= CHUNK_BYTES, out += CHUNK_BYTES) mix_chunk(mixer, out);
    // The output is asked for in whole chunks; anything else stays silent.
    if (length > 0) memset(out, SILENCE, length);
}

}  // namespace platform
