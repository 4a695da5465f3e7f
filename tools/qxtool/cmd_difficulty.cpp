// qxtool difficulty: how hard a level's best known run is for human hands.
// The run is replayed many times with every change of action moved by a
// few ticks either way, as a person's timing wanders, and the share of
// replays that still pass is counted; beside it, the pressure the golems put
// on the run as it was recorded. With --reaction-ms, the scripted player of
// a real window instead (qxtool/reaction_play.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "archive/level_archive.h"
#include "engine/actor.h"
#include "engine/game.h"
#include "engine/game_tick.h"
#include "files/data_dir.h"
#include "qxtool/cmd_levels.h"
#include "qxtool/commands.h"
#include "qxtool/options.h"
#include "qxtool/reaction_play.h"
#include "qxtool/run_actions.h"
#include "qxtool/seeded_random.h"

namespace qxtool {

namespace {

constexpr const char* USAGE =
    "usage: qxtool difficulty [--archive A] [--level N] [--trials T] [--spread S | --reaction-ms LOW-HIGH]\n";
constexpr long DEFAULT_TRIALS = 200;
// The scripted player's attempts: ten from every start moment.
constexpr long DEFAULT_REACTION_TRIALS = 10 * START_MOMENTS;
constexpr long MAX_REACTION_MS = 5000;
// A person who knows the route hesitates 0 .. 2 * spread ticks (0 .. 80 ms)
// at each change of key, and holds a wait 40 ms shorter or longer.
constexpr long DEFAULT_SPREAD = 2;
constexpr long MAX_TRIALS = 100000;
constexpr long MAX_SPREAD = 50;
// A person holds the last key a little longer than the run needs.
constexpr int END_SLACK_TICKS = 50;
constexpr int CELL_PIXELS = 24;
constexpr int NEAR_CELLS = 2;      // "within two cells of a golem"
constexpr int DIG_NEAR_CELLS = 3;  // "a dig with a golem within three cells"
constexpr int TICKS_PER_SECOND = 50;
// The figure: half from timing (the share of attempts that fail), half
// from pressure (seconds near a golem, and two for each dig with one near),
// that half capped at 50.
constexpr int PRESSURE_CAP = 50;
constexpr int POINTS_PER_NEAR_DIG = 2;
constexpr uint64_t SEED = 0x51a7e5eedULL;  // fixed: the figure is the same on every run

struct Pressure {
    int closest = 1 << 30;  // pixels, the larger of the two axes
    int near_ticks = 0;
    int near_digs = 0;
    bool was_digging = false;
};

// Distance from the digger to the nearest golem that can reach him (not
// asleep in a brick, not dead), in pixels along the farther axis.
int nearest_golem(const engine::Game& g) {
    int best = 1 << 30;
    const engine::Actor& hero = g.actors[engine::HERO];
    for (int k = 1; k <= g.enemy_count; ++k) {
        const engine::Actor& golem = g.actors[k];
        if ((golem.flags & (engine::DEAD | engine::HIDDEN)) != 0) continue;
        best = std::min(best, std::max(std::abs(golem.x - hero.x), std::abs(golem.y - hero.y)));
    }
    return best;
}

void observe_pressure(const RunFrame& frame, void* context) {
    Pressure& p = *static_cast<Pressure*>(context);
    if (frame.tick == 0) return;
    const engine::Game& g = *frame.game;
    const int near = nearest_golem(g);
    p.closest = std::min(p.closest, near);
    if (near <= NEAR_CELLS * CELL_PIXELS) ++p.near_ticks;
    const bool digging = (g.actors[engine::HERO].flags & engine::DIGGING) != 0;
    if (digging && !p.was_digging && near <= DIG_NEAR_CELLS * CELL_PIXELS) ++p.near_digs;
    p.was_digging = digging;
}

// One stretch of a single action in the recorded run, and where the digger
// stood when the run let go of it: the cue a person watches for.
struct Stretch {
    uint8_t action;
    int length;
    bool moved;  // the digger stood somewhere else at its end
    int32_t end_x;
    int32_t end_y;
};

struct Recording {
    Stretch stretches[RUN_ACTIONS_CAPACITY];
    int count;
    HeroTrack hero;  // the digger after each action
};

Recording recording;

// Cuts the played part of the run into stretches; the waits before the
// level starts move nothing and are left out.
void cut_stretches(const RunActions& run, Recording& r) {
    r.count = 0;
    const HeroTrack& h = r.hero;
    for (int i = h.started_at; i < h.played;) {
        int end = i;
        while (end < h.played && run.actions[end] == run.actions[i]) ++end;
        const int before = i > 0 ? i - 1 : 0;
        const bool moved = h.x[end - 1] != h.x[before] || h.y[end - 1] != h.y[before];
        r.stretches[r.count++] = Stretch{run.actions[i], end - i, moved, h.x[end - 1], h.y[end - 1]};
        i = end;
    }
}

bool ended(const engine::Game& g) { return g.level_passed != 0 || g.hero_died != 0; }

Replay player;
Replay lookahead;
engine::TickReport unseen;

// Holding `action` from the player's state, the tick (1-based) at which the
// digger stands where the recording let go of it, looked for within a
// window around the recorded length; the recorded length when he never does.
int ticks_to_cue(const Stretch& s, int window) {
    lookahead.game = player.game;
    const int last = s.length + window;
    for (int k = 1; k <= last; ++k) {
        engine::step_game(lookahead.game, s.action, unseen);
        if (ended(lookahead.game)) return s.length;
        const engine::Actor& hero = lookahead.game.actors[engine::HERO];
        if (k >= s.length - window && hero.x == s.end_x && hero.y == s.end_y) return k;
    }
    return s.length;
}

// The player's own frames: false once the level has ended.
bool play_frames(int action, int count) {
    for (int k = 0; k < count; ++k) {
        engine::step_game(player.game, action, unseen);
        if (ended(player.game)) return false;
    }
    return true;
}

// One attempt by a person who knows the run. He lines the digger up by eye:
// he lets go of a move where the recording let go of it, then hesitates a
// random 0 .. 2 * spread ticks before his next key. A wait or a dig, where the
// digger stands still, he holds a random few ticks shorter or longer than the
// recording. His timing against the golems and the holes drifts as a
// person's does; his aim does not.
bool human_attempt(const RunActions& run, int spread, SeededRandom& random) {
    start_run(player, run);
    const int window = 2 * spread + 2;
    bool going = true;
    for (int i = 0; going && i < recording.count; ++i) {
        const Stretch& s = recording.stretches[i];
        if (i + 1 == recording.count) {
            going = play_frames(s.action, s.length + END_SLACK_TICKS);
        } else if (s.moved) {
            going = play_frames(s.action, ticks_to_cue(s, window)) &&
                    play_frames(engine::ACTION_NONE, random.in(0, 2 * spread));
        } else {
            going = play_frames(s.action, std::max(1, s.length + random.in(-spread, spread)));
        }
    }
    return player.game.level_passed != 0 && player.game.hero_died == 0;
}

struct LevelFigure {
    int ticks;
    int passes;
    Pressure pressure;
};

bool measure_level(int level, long trials, long spread, LevelFigure& figure) {
    static RunActions run;
    if (!load_run(level, run)) return false;
    const RunResult base = play_actions(run, run.actions, run.count, observe_pressure, &figure.pressure);
    if (!base.passed) return false;
    track_hero(run, run.actions, run.count, recording.hero);
    cut_stretches(run, recording);
    figure.ticks = base.ticks;
    figure.passes = 0;
    SeededRandom random{SEED ^ static_cast<uint64_t>(level) * 0x100000001b3ULL};
    for (long t = 0; t < trials; ++t) {
        if (human_attempt(run, static_cast<int>(spread), random)) ++figure.passes;
    }
    return true;
}

// "LOW-HIGH" in milliseconds, LOW <= HIGH.
bool parse_reaction_times(const char* text, ReactionTimes& times) {
    const char* dash = std::strchr(text, '-');
    if (dash == nullptr || dash == text) return false;
    char low[16];
    const size_t low_length = static_cast<size_t>(dash - text);
    if (low_length >= sizeof low) return false;
    std::memcpy(low, text, low_length);
    low[low_length] = 0;
    long l = 0;
    long h = 0;
    if (!parse_int(low, 0, MAX_REACTION_MS, &l) || !parse_int(dash + 1, 0, MAX_REACTION_MS, &h) || l > h) return false;
    times = ReactionTimes{static_cast<int>(l), static_cast<int>(h)};
    return true;
}

int percent(int part, int whole) { return whole == 0 ? 0 : (200 * part + whole) / (2 * whole); }

// One row of the reaction table: the share of attempts that pass, the share
// from the start moment that fares worst, and the share of five attempts in a
// row with a pass.
void print_reaction_row(int level, const ReactionFigure& f) {
    int worst = 100;
    for (int m = 0; m < START_MOMENTS; ++m) {
        if (f.start_attempts[m] > 0) worst = std::min(worst, percent(f.start_passes[m], f.start_attempts[m]));
    }
    std::printf("%5d  %5d  %5d%%  %10d%%  %6d%%\n", level, f.ticks, percent(f.passes, f.attempts), worst,
                percent(f.series_passed, f.series));
}

void print_figure_row(int level, long trials, const LevelFigure& f) {
    const int survives = static_cast<int>((200 * f.passes + trials) / (2 * trials));  // rounded percent
    const int near_tenths = f.pressure.near_ticks * 10 / TICKS_PER_SECOND;
    const int pressure = std::min(PRESSURE_CAP * 10, near_tenths + 10 * POINTS_PER_NEAR_DIG * f.pressure.near_digs);
    const int difficulty = ((100 - survives) * 10 / 2 + pressure + 5) / 10;
    std::printf("%5d  %5d  %7d%%  ", level, f.ticks, survives);
    if (f.pressure.closest >= (1 << 30)) {
        std::printf("%7s", "-");
    } else {
        const int closest_tenths = f.pressure.closest * 10 / CELL_PIXELS;
        std::printf("%5d.%d", closest_tenths / 10, closest_tenths % 10);
    }
    std::printf("  %4d.%d  %9d  %10d\n", near_tenths / 10, near_tenths % 10, f.pressure.near_digs, difficulty);
}

}  // namespace

int run_difficulty(int argc, char** argv) {
    const char* archive_path = nullptr;
    long only = 0;
    long trials = 0;
    long spread = -1;
    ReactionTimes reactions{};
    bool by_reaction = false;
    // Every option takes a value: the loop steps over both.
    for (int i = 0; i < argc; i += 2) {
        const char* opt = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool good = value != nullptr;
        const bool spread_and_reactions = (std::strcmp(opt, "--spread") == 0 && by_reaction) ||
                                          (std::strcmp(opt, "--reaction-ms") == 0 && spread >= 0);
        if (spread_and_reactions) {
            std::fprintf(stderr, "qxtool difficulty: --spread and --reaction-ms are two players; give one\n%s", USAGE);
            return 2;
        }
        if (good && std::strcmp(opt, "--archive") == 0) {
            archive_path = value;
        } else if (good && std::strcmp(opt, "--level") == 0) {
            good = parse_int(value, 1, archive::MAX_RECORDS / 2, &only);
        } else if (good && std::strcmp(opt, "--trials") == 0) {
            good = parse_int(value, 1, MAX_TRIALS, &trials);
        } else if (good && std::strcmp(opt, "--spread") == 0) {
            good = parse_int(value, 0, MAX_SPREAD, &spread);
        } else if (good && std::strcmp(opt, "--reaction-ms") == 0) {
            good = parse_reaction_times(value, reactions);
            by_reaction = true;
        } else {
            good = false;
        }
        if (!good) {
            std::fprintf(stderr, "qxtool difficulty: bad option '%s'\n%s", opt, USAGE);
            return 2;
        }
    }
    if (trials == 0) trials = by_reaction ? DEFAULT_REACTION_TRIALS : DEFAULT_TRIALS;
    if (spread < 0) spread = DEFAULT_SPREAD;
    char path[files::PATH_CAPACITY];
    if (!choose_archive(archive_path, path)) {
        report_no_archive("difficulty");
        return 1;
    }
    if (by_reaction) {
        std::printf("level  ticks  passes  worst_start  in_five\n");
    } else {
        std::printf("level  ticks  survives  closest  near_s  near_digs  difficulty\n");
    }
    int failures = 0;
    for (int level = only > 0 ? static_cast<int>(only) : 1; level <= archive::MAX_RECORDS / 2; ++level) {
        uint8_t probe[engine::LEVEL_RECORD_BYTES];
        if (archive::archive_read_record(2 * (level - 1), probe, sizeof probe) <= 0) {
            if (only > 0) {
                std::fprintf(stderr, "qxtool difficulty: the archive has no level %d\n", level);
                return 1;
            }
            break;
        }
        bool measured = false;
        if (by_reaction) {
            ReactionFigure f{};
            measured = measure_reaction_play(level, trials, reactions, f);
            if (measured) print_reaction_row(level, f);
        } else {
            LevelFigure f{};
            measured = measure_level(level, trials, spread, f);
            if (measured) print_figure_row(level, trials, f);
        }
        if (!measured) {
            std::printf("%5d  no run that passes\n", level);
            ++failures;
        }
        if (only > 0) break;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace qxtool
