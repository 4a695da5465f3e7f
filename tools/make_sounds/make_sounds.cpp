// make_sounds OUTDIR: synthesises the game's five sound effects as headerless
// 8-bit unsigned mono samples at 11025 Hz (128 is silence).
//
// Up to sixteen effects are summed without scaling by the mixer, so every
// effect keeps its peak well below full scale.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "files/safe_file.h"

namespace {

constexpr int RATE = 11025;
constexpr double PI = 3.14159265358979323846;
constexpr double PEAK = 44.0;  // of 127: three effects at once still do not clip

using Samples = std::vector<double>;  // -1 .. 1

// A small deterministic noise source, so every build makes the same bytes.
uint32_t noise_state = 0x2545F491u;
double noise() {
    noise_state ^= noise_state << 13;
    noise_state ^= noise_state >> 17;
    noise_state ^= noise_state << 5;
    return static_cast<double>(noise_state & 0xFFFF) / 32767.5 - 1.0;
}

int samples_for(double seconds) { return static_cast<int>(seconds * RATE); }

// Smooth start and end, so no effect clicks when it starts or stops.
double edge_envelope(int i, int n, int attack, int release) {
    double e = 1.0;
    if (i < attack) e = static_cast<double>(i) / attack;
    if (n - i < release) e = std::fmin(e, static_cast<double>(n - i) / release);
    return e;
}

// A soft tone: a sine with a little of its octave and fifth for body.
double soft_tone(double phase) {
    return 0.78 * std::sin(phase) + 0.15 * std::sin(2 * phase) + 0.07 * std::sin(3 * phase);
}

// Falling whistle, long enough for a fall from the top row to the bottom;
// the game stops it on landing.
Samples make_fall() {
    const int n = samples_for(4.2);
    Samples s(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double f = 1500.0 * std::pow(0.5, t / 1.6) + 180.0;  // glides down about two octaves
        const double vibrato = 1.0 + 0.012 * std::sin(2 * PI * 6.0 * t);
        phase += 2 * PI * f * vibrato / RATE;
        s[i] = 0.8 * std::sin(phase) * edge_envelope(i, n, samples_for(0.02), samples_for(0.3));
    }
    return s;
}

// Short crunch: filtered noise grains over a low thump, dying away quickly.
Samples make_dig() {
    const int n = samples_for(0.2);
    Samples s(n);
    double low = 0;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / RATE;
        low += 0.35 * (noise() - low);                                // rough, low-passed grit
        const double grains = 0.6 + 0.4 * std::sin(2 * PI * 38.0 * t);  // crunchy flutter
        phase += 2 * PI * (140.0 - 200.0 * t) / RATE;
        const double thump = std::sin(phase) * std::exp(-t * 30.0);
        s[i] = (0.9 * low * grains * std::exp(-t * 14.0) + 0.5 * thump) *
               edge_envelope(i, n, samples_for(0.003), samples_for(0.02));
    }
    return s;
}

// Bright pick-up blip: two quick rising notes.
Samples make_pop() {
    const int n = samples_for(0.14);
    Samples s(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double f = t < 0.05 ? 1175.0 : 1760.0;  // D6 then A6
        phase += 2 * PI * f / RATE;
        const double local = t < 0.05 ? t : t - 0.05;
        s[i] = soft_tone(phase) * std::exp(-local * 28.0) * edge_envelope(i, n, samples_for(0.002), samples_for(0.01));
    }
    return s;
}

// Plays a list of notes (frequency, length in seconds) with a plucked envelope.
struct Note {
    double frequency;
    double seconds;
};

Samples play_notes(const Note* notes, int count, double decay) {
    Samples s;
    double phase = 0;
    for (int k = 0; k < count; ++k) {
        const int n = samples_for(notes[k].seconds);
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / RATE;
            phase += 2 * PI * notes[k].frequency / RATE;
            const double chorus = std::sin(phase * 1.003);  // a slightly detuned twin for warmth
            s.push_back((0.8 * soft_tone(phase) + 0.2 * chorus) * std::exp(-t * decay) *
                        edge_envelope(i, n, samples_for(0.004), samples_for(0.015)));
        }
    }
    return s;
}

// Short rising jingle in C major, ending on a held high C.
Samples make_victory() {
    static const Note notes[] = {{523.25, 0.11}, {659.25, 0.11}, {783.99, 0.11},
                                 {659.25, 0.09}, {783.99, 0.09}, {1046.5, 0.5}};
    return play_notes(notes, 6, 3.5);
}

// Short falling jingle: down a minor arpeggio to a low, fading note.
Samples make_death() {
    static const Note notes[] = {{698.46, 0.14}, {587.33, 0.14}, {466.16, 0.14}, {349.23, 0.55}};
    Samples s = play_notes(notes, 4, 3.0);
    // A slow downward bend on the last note makes it sag.
    const int tail = samples_for(0.55);
    const int start = static_cast<int>(s.size()) - tail;
    for (int i = 0; i < tail; ++i) s[start + i] *= 1.0 - 0.3 * static_cast<double>(i) / tail;
    return s;
}

bool write_sample(const char* dir, const char* name, const Samples& s) {
    std::vector<uint8_t> bytes(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const double v = std::fmax(-1.0, std::fmin(1.0, s[i]));
        bytes[i] = static_cast<uint8_t>(128 + std::lround(v * PEAK));
    }
    char path[512];
    if (std::snprintf(path, sizeof path, "%s/%s", dir, name) >= static_cast<int>(sizeof path)) return false;
    if (!files::write_file_atomically(path, bytes.data(), bytes.size(), 0644)) {
        std::fprintf(stderr, "make_sounds: cannot write %s\n", path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUTDIR\n");
        return 2;
    }
    const char* dir = argv[1];
    const bool ok = write_sample(dir, "fall.raw", make_fall()) && write_sample(dir, "dig.raw", make_dig()) &&
                    write_sample(dir, "pop.raw", make_pop()) && write_sample(dir, "victory.raw", make_victory()) &&
                    write_sample(dir, "death.raw", make_death());
    return ok ? 0 : 1;
}
