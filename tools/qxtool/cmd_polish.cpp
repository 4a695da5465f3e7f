// qxtool polish: makes a found run look like a skilled player's. The solver's
// runs reach the goal but wander: they wait where nothing needs waiting,
// step back and forth on one spot, twitch between two actions. The polish
// tries to cut each of those (a wait, a step and its undoing, a short twitch)
// and keeps a cut only when the replay still passes with the same score or
// a better one. What is left was needed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "archive/level_archive.h"
#include "engine/actor.h"
#include "engine/game.h"
#include "files/data_dir.h"
#include "files/safe_file.h"
#include "qxtool/cmd_levels.h"
#include "qxtool/commands.h"
#include "qxtool/options.h"
#include "qxtool/run_actions.h"

namespace qxtool {

namespace {

constexpr const char* USAGE = "usage: qxtool polish --level N [--archive A] [-o MOVIE]\n";
constexpr int MAX_ROUNDS = 6;
constexpr int TWITCH_TICKS = 6;     // a stretch this short between two others may be a twitch
constexpr int SAME_SPOT_PIXELS = 24;  // turning points within a cell are one spot

bool is_move(int action) { return action >= engine::ACTION_UP && action <= engine::ACTION_RIGHT; }

int opposite(int action) {
    switch (action) {
        case engine::ACTION_UP: return engine::ACTION_DOWN;
        case engine::ACTION_DOWN: return engine::ACTION_UP;
        case engine::ACTION_LEFT: return engine::ACTION_RIGHT;
        case engine::ACTION_RIGHT: return engine::ACTION_LEFT;
        default: return -1;
    }
}

struct Stretch {
    int start;
    int length;
    int action;
};

// The run cut into stretches of one action.
int stretches_of(const uint8_t* actions, int count, Stretch* out) {
    int n = 0;
    for (int i = 0; i < count;) {
        int end = i;
        while (end < count && actions[end] == actions[i]) ++end;
        out[n++] = Stretch{i, end - i, actions[i]};
        i = end;
    }
    return n;
}

// What a run wastes, as far as the actions show it.
struct Waste {
    int idle;           // ticks without an action once the level runs
    int reversed;       // ticks of a move undone at once by the opposite move
    int longest_bob;    // most turns back in a row on one spot
};

Stretch stretch_buffer[RUN_ACTIONS_CAPACITY];
HeroTrack track;

Waste measure_waste(const RunActions& run, const uint8_t* actions, int count) {
    track_hero(run, actions, count, track);
    Waste w{0, 0, 0};
    const int n = stretches_of(actions, track.played, stretch_buffer);
    int previous_move = -1;  // stretch index of the last move, across waits
    int bob = 0;
    int bob_x = 0;
    int bob_y = 0;
    for (int k = 0; k < n; ++k) {
        const Stretch& s = stretch_buffer[k];
        if (s.action == engine::ACTION_NONE) {
            if (s.start + s.length > track.started_at) w.idle += s.start + s.length - std::max(s.start, track.started_at);
            continue;
        }
        if (!is_move(s.action)) {
            previous_move = -1;
            bob = 0;
            continue;
        }
        if (previous_move >= 0 && stretch_buffer[previous_move].action == opposite(s.action)) {
            w.reversed += 2 * std::min(s.length, stretch_buffer[previous_move].length);
            const int x = track.x[s.start];
            const int y = track.y[s.start];
            if (bob > 0 && std::abs(x - bob_x) <= SAME_SPOT_PIXELS && std::abs(y - bob_y) <= SAME_SPOT_PIXELS) {
                ++bob;
            } else {
                bob = 1;
                bob_x = x;
                bob_y = y;
            }
            w.longest_bob = std::max(w.longest_bob, bob);
        } else if (previous_move >= 0 && stretch_buffer[previous_move].action != s.action) {
            bob = 0;
        }
        previous_move = k;
    }
    return w;
}

struct Polisher {
    const RunActions* run;
    uint8_t best[RUN_ACTIONS_CAPACITY];
    int best_count;
    int32_t best_score;
    int32_t floor_score;  // the run's score before polishing: no cut may go below it
    int best_ticks;
    uint8_t trial[RUN_ACTIONS_CAPACITY];
    long replays;
};

Polisher polisher;

// Keeps the trial when it passes with at least the score the run had, in no
// more ticks than so far.
bool try_trial(Polisher& p, int count) {
    ++p.replays;
    const RunResult r = play_actions(*p.run, p.trial, count);
    if (!r.passed || r.final_score < p.floor_score || r.ticks > p.best_ticks) return false;
    std::memcpy(p.best, p.trial, static_cast<size_t>(count));
    p.best_count = count;
    p.best_score = r.final_score;
    p.best_ticks = r.ticks;
    return true;
}

// The run with `cut` actions taken out at `at`.
bool try_cut(Polisher& p, int at, int cut) {
    if (cut <= 0) return false;
    std::memcpy(p.trial, p.best, static_cast<size_t>(at));
    std::memcpy(p.trial + at, p.best + at + cut, static_cast<size_t>(p.best_count - at - cut));
    return try_trial(p, p.best_count - cut);
}

// The run with `length` actions at `at` replaced by `action`.
bool try_replace(Polisher& p, int at, int length, int action) {
    std::memcpy(p.trial, p.best, static_cast<size_t>(p.best_count));
    std::memset(p.trial + at, action, static_cast<size_t>(length));
    return try_trial(p, p.best_count);
}

// Cuts a whole wait, or else as much of it as can go, halving.
bool shorten_wait(Polisher& p, const Stretch& s) {
    for (int cut = s.length; cut > 0; cut /= 2) {
        if (try_cut(p, s.start, cut)) return true;
    }
    return false;
}

// A move and the opposite move right after it: takes the same number of
// ticks out of both.
bool cut_back_and_forth(Polisher& p, const Stretch& a, const Stretch& b) {
    for (int cut = std::min(a.length, b.length); cut > 0; cut /= 2) {
        std::memcpy(p.trial, p.best, static_cast<size_t>(a.start + a.length - cut));
        int out = a.start + a.length - cut;
        std::memcpy(p.trial + out, p.best + a.start + a.length, static_cast<size_t>(b.start - a.start - a.length));
        out += b.start - a.start - a.length;
        const int rest = b.start + cut;
        std::memcpy(p.trial + out, p.best + rest, static_cast<size_t>(p.best_count - rest));
        if (try_trial(p, out + p.best_count - rest)) return true;
    }
    return false;
}

// Moves one way and back again from stretch `first` to stretch `last`, with
// waits between, played instead as one turn at most: a person waiting for a
// golem stands, he does not pace. Tried in three shapes: standing, then
// whatever way the moves came to; out, standing, back; standing, out, back.
bool still_instead_of_pacing(Polisher& p, const Stretch* s, int first, int last) {
    const int way = s[first].action;
    int out = 0;
    int back = 0;
    for (int k = first; k <= last; ++k) {
        if (s[k].action == way) out += s[k].length;
        if (s[k].action == opposite(way)) back += s[k].length;
    }
    const int start = s[first].start;
    const int span = s[last].start + s[last].length - start;
    const int net = std::abs(out - back);
    const int net_way = out >= back ? way : opposite(way);
    const struct {
        int action;
        int length;
    } shapes[3][3] = {
        {{engine::ACTION_NONE, span - net}, {net_way, net}, {engine::ACTION_NONE, 0}},
        {{way, out}, {engine::ACTION_NONE, span - out - back}, {opposite(way), back}},
        {{engine::ACTION_NONE, span - out - back}, {way, out}, {opposite(way), back}},
    };
    for (const auto& shape : shapes) {
        std::memcpy(p.trial, p.best, static_cast<size_t>(p.best_count));
        int at = start;
        for (const auto& part : shape) {
            std::memset(p.trial + at, part.action, static_cast<size_t>(part.length));
            at += part.length;
        }
        if (try_trial(p, p.best_count)) return true;
    }
    return false;
}

// From a move at stretch k, the longest run of it and its opposite (and
// waits) that can be stood out instead, the longest first.
bool stand_out_pacing(Polisher& p, int k, int n) {
    const Stretch* s = stretch_buffer;
    int last = k;
    for (int j = k + 1; j < n; ++j) {
        if (s[j].action == engine::ACTION_NONE) continue;
        if (s[j].action != s[k].action && s[j].action != opposite(s[k].action)) break;
        last = j;
    }
    for (int m = last; m > k; --m) {
        if (s[m].action != opposite(s[k].action) && s[m].action != s[k].action) continue;
        bool turns = false;
        for (int j = k + 1; j <= m; ++j) turns = turns || s[j].action == opposite(s[k].action);
        if (turns && still_instead_of_pacing(p, s, k, m)) return true;
    }
    return false;
}

// One sweep over the run; true when anything was cut.
bool polish_round(Polisher& p) {
    bool changed = false;
    for (int k = 0;; ++k) {
        const int n = stretches_of(p.best, p.best_count, stretch_buffer);
        if (k >= n) break;
        const Stretch s = stretch_buffer[k];
        bool cut = false;
        if (s.action == engine::ACTION_NONE) {
            cut = shorten_wait(p, s);
        } else if (is_move(s.action)) {
            // the next move, across a wait
            int next = k + 1;
            if (next < n && stretch_buffer[next].action == engine::ACTION_NONE) ++next;
            if (next < n && stretch_buffer[next].action == opposite(s.action)) {
                cut = cut_back_and_forth(p, s, stretch_buffer[next]);
            }
            if (!cut) cut = stand_out_pacing(p, k, n);
        }
        // A short stretch between two of one action: hold that action through it.
        if (!cut && k > 0 && k + 1 < n && s.length <= TWITCH_TICKS &&
            stretch_buffer[k - 1].action == stretch_buffer[k + 1].action) {
            cut = try_replace(p, s.start, s.length, stretch_buffer[k - 1].action);
        }
        changed = changed || cut;
    }
    return changed;
}

int write_record(const char* path, const uint8_t* record, int length) {
    if (!files::write_file_atomically(path, record, static_cast<size_t>(length), 0644)) {
        std::fprintf(stderr, "qxtool polish: cannot write %s\n", path);
        return 1;
    }
    return 0;
}

}  // namespace

int run_polish(int argc, char** argv) {
    const char* archive_path = nullptr;
    const char* output = nullptr;
    long level = 0;
    for (int i = 0; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--archive") == 0) {
            archive_path = argv[i + 1];
        } else if (std::strcmp(argv[i], "-o") == 0) {
            output = argv[i + 1];
        } else if (std::strcmp(argv[i], "--level") != 0 || !parse_int(argv[i + 1], 1, archive::MAX_RECORDS / 2, &level)) {
            level = 0;
            break;
        }
    }
    if (level == 0 || argc % 2 != 0) {
        std::fprintf(stderr, "%s", USAGE);
        return 2;
    }
    char path[files::PATH_CAPACITY];
    if (!choose_archive(archive_path, path)) {
        report_no_archive("polish");
        return 1;
    }
    static RunActions run;
    if (!load_run(static_cast<int>(level), run)) {
        std::fprintf(stderr, "qxtool polish: level %ld of %s has no run\n", level, path);
        return 1;
    }
    const RunResult before = play_actions(run, run.actions, run.count);
    if (!before.passed) {
        std::fprintf(stderr, "qxtool polish: level %ld's run does not pass the level\n", level);
        return 1;
    }
    Polisher& p = polisher;
    p.run = &run;
    p.replays = 0;
    const Waste waste_before = measure_waste(run, run.actions, run.count);
    // Actions after the pass are never played; waits before the start count no tick.
    const int first = track.started_at;
    p.best_count = track.played - first;
    std::memcpy(p.best, run.actions + first, static_cast<size_t>(p.best_count));
    p.best_score = before.final_score;
    p.floor_score = before.final_score;
    p.best_ticks = before.ticks;
    for (int round = 0; round < MAX_ROUNDS && polish_round(p); ++round) {
    }
    const Waste waste_after = measure_waste(run, p.best, p.best_count);
    std::printf("level %ld: ticks %d -> %d, score %d -> %d, idle %d -> %d, reversed %d -> %d, longest bob %d -> %d"
                " (%ld replays)\n",
                level, before.ticks, p.best_ticks, before.final_score, p.best_score, waste_before.idle,
                waste_after.idle, waste_before.reversed, waste_after.reversed, waste_before.longest_bob,
                waste_after.longest_bob, p.replays);
    if (output == nullptr) return 0;
    uint8_t record[engine::MOVIE_BUFFER_BYTES];
    const int length = pack_run(run, p.best, p.best_count, p.best_score, record);
    if (length < 0) {
        std::fprintf(stderr, "qxtool polish: the polished run does not fit a movie record\n");
        return 1;
    }
    return write_record(output, record, length);
}

}  // namespace qxtool
