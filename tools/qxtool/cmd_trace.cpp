// qxtool trace: one line per game tick of a replayed level.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "archive/level_archive.h"
#include "archive/level_text.h"
#include "engine/actor.h"
#include "engine/movie.h"
#include "qxtool/cmd_levels.h"
#include "qxtool/commands.h"
#include "qxtool/options.h"
#include "qxtool/replay.h"

namespace qxtool {

namespace {

constexpr long DEFAULT_MAX_TICKS = 20000;
constexpr int MAX_ACTIONS = 1 << 22;

struct TraceOptions {
    // 0 is the built-in level, which needs no archive.
    long level = 0;
    const char* level_file = nullptr;
    const char* archive = nullptr;
    const char* movie = nullptr;
    const char* actions = nullptr;
    long cycle = 0;
    long max_ticks = DEFAULT_MAX_TICKS;
};

// One byte per action, 4194304 in total; read_actions fills it and the replay is given a pointer
// to it.
uint8_t action_bytes[MAX_ACTIONS];

int usage_error(const char* what) {
    std::fprintf(stderr, "qxtool trace: %s\n", what);
    std::fprintf(stderr, "usage: qxtool trace [--level N] [--level-file F] [--archive A] [--movie F] [--actions F] [--cycle N] [--max-ticks N]\n");
    return 2;
}

// Every option is a name and its value.
bool parse_options(int argc, char** argv, TraceOptions* o) {
    for (int i = 0; i < argc; i += 2) {
        const char* name = argv[i];
        // Null when a name ends the command line; ok is then false, so a null stored by a text
        // option is dropped with the rest.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = value != nullptr;
        if (std::strcmp(name, "--level") == 0) {
            ok = ok && parse_int(value, 0, archive::MAX_RECORDS / 2, &o->level);
        } else if (std::strcmp(name, "--level-file") == 0) {
            o->level_file = value;
        } else if (std::strcmp(name, "--archive") == 0) {
            o->archive = value;
        } else if (std::strcmp(name, "--movie") == 0) {
            o->movie = value;
        } else if (std::strcmp(name, "--actions") == 0) {
            o->actions = value;
        } else if (std::strcmp(name, "--cycle") == 0) {
            ok = ok && parse_int(value, 0, 23, &o->cycle);
        } else if (std::strcmp(name, "--max-ticks") == 0) {
            ok = ok && parse_int(value, 0, 1000000000, &o->max_ticks);
        } else {
            ok = false;
        }
        if (!ok) return false;
    }
    return true;
}

// Digits 0..6, one action per frame; white space is ignored. The count, -1
// for bad content, or -2 when the file cannot be read (said already).
int read_actions(const char* path) {
    FILE* file = open_input("trace", "action list", path);
    if (file == nullptr) return -2;
    int count = 0;
    // An int rather than a char, so that EOF stays distinct from byte 255 and isspace gets a value
    // in its range.
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        if (std::isspace(c)) continue;
        // The full-buffer test precedes the store, so MAX_ACTIONS digits fit and one more is
        // refused; white space after the last one is still fine. It breaks rather than returns, so
        // that the file is closed below.
        if (c < '0' || c > '6' || count == MAX_ACTIONS) {
            count = -1;
            break;
        }
        action_bytes[count++] = static_cast<uint8_t>(c - '0');
    }
    std::fclose(file);
    return count;
}

// Thirteen fields, then three for each enemy: a line with two enemies has 19. The enemy count
// comes just before them, so a reader of the line knows how many follow.
void print_line(long n, const engine::Game& g) {
    const engine::Actor& hero = g.actors[engine::HERO];
    std::printf("%ld %d %d %d %d %d %d %d %08x %d %d %d %d", n, g.tick_cycle, g.score, g.objects_left, g.bonus,
                g.level_passed, g.hero_died, g.penalty_flags, grid_hash(g), hero.x, hero.y, hero.flags,
                g.enemy_count);
    for (int k = 1; k <= g.enemy_count; ++k) std::printf(" %d %d %d", g.actors[k].x, g.actors[k].y, g.actors[k].flags);
    std::printf("\n");
}

Replay replay;  // a few kilobytes: kept off the stack

}  // namespace

// Status 2 for bad options, 1 when an input cannot be read, otherwise 0, whether or not the level
// is passed.
int run_trace(int argc, char** argv) {
    TraceOptions o;
    if (!parse_options(argc, argv, &o)) return usage_error("bad options");
    if (o.movie != nullptr && o.actions != nullptr) return usage_error("--movie and --actions exclude each other");

    uint8_t level_record[engine::LEVEL_RECORD_BYTES];
    if (o.level_file != nullptr) {
        char error[archive::LEVEL_TEXT_ERROR_CAPACITY];
        if (!archive::read_level_file(o.level_file, level_record, error)) {
            std::fprintf(stderr, "qxtool trace: %s: %s\n", o.level_file, error);
            return 1;
        }
    }
    if (o.level != 0 && !select_archive(o.archive)) {
        report_no_archive("trace");
        return 1;
    }
    // Holds either the movie read from a file or the header made for an action list; the check
    // above keeps the two options from being given together.
    static uint8_t record[engine::MOVIE_BUFFER_BYTES];
    const uint8_t* movie_record = nullptr;
    int movie_length = 0;
    if (o.movie != nullptr) {
        movie_length = read_small_file("trace", "movie", o.movie, record, sizeof record);
        if (movie_length < 0) return 1;
        movie_record = record;
    }
    int action_total = 0;
    if (o.actions != nullptr) {
        action_total = read_actions(o.actions);
        // -1 gets its message here; for -2 open_input has already said why.
        if (action_total == -1) {
            std::fprintf(stderr, "qxtool trace: the action list %s holds something besides digits 0 to 6, or more "
                                 "than %d of them\n", o.actions, MAX_ACTIONS);
        }
        if (action_total < 0) return 1;
        // A movie header with no pairs: the actions come from the list.
        std::memset(record, 0, engine::MOVIE_FIRST_PAIR);
        // --cycle takes effect here, so it matters only with --actions; its range of 0 to 23 fits
        // the byte.
        record[engine::MOVIE_CYCLE_OFFSET] = static_cast<uint8_t>(o.cycle);
        movie_record = record;
        movie_length = engine::MOVIE_FIRST_PAIR;
    }
    if (!start_replay(replay, static_cast<int>(o.level), o.level_file != nullptr ? level_record : nullptr,
                      movie_record, movie_length)) {
        std::fprintf(stderr, "qxtool trace: cannot read level %ld\n", o.level);
        return 1;
    }
    // Comes after start_replay, which sets the replay up from the empty header, so that the list
    // then supplies the actions.
    if (o.actions != nullptr) use_action_list(replay, action_bytes, action_total);

    long n = 0;
    while (n < o.max_ticks && !replay_exhausted(replay)) {
        // A frame may pass without a game tick; such a frame prints nothing and leaves n alone, so
        // --max-ticks counts ticks, not frames.
        if (!replay_frame(replay)) continue;
        print_line(++n, replay.game);
        // Tested after printing, so the tick that passes the level or kills the hero is the last
        // line.
        if (replay.game.level_passed != 0 || replay.game.hero_died != 0) break;
    }
    return 0;
}

}  // namespace qxtool
