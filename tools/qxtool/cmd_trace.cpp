// qxtool trace: one line per game tick of a replayed level.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "archive/level_archive.h"
#include "archive/level_text.h"
#include "engine/actor.h"
#include "engine/game_state.h"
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
    long level = 0;
    const char* level_file = nullptr;
    const char* archive = nullptr;
    const char* movie = nullptr;
    const char* actions = nullptr;
    long cycle = 0;
    long max_ticks = DEFAULT_MAX_TICKS;
};

uint8_t action_bytes[MAX_ACTIONS];

int usage_error(const char* what) {
    std::fprintf(stderr, "qxtool trace: %s\n", what);
    std::fprintf(stderr, "usage: qxtool trace [--level N] [--level-file F] [--archive A] [--movie F] [--actions F] [--cycle N] [--max-ticks N]\n");
    return 2;
}

bool parse_options(int argc, char** argv, TraceOptions* o) {
    for (int i = 0; i < argc; ++i) {
        const char* name = argv[i];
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
        ++i;
    }
    return true;
}

// Digits 0..6, one action per frame; white space is ignored. The count, or -1.
int read_actions(const char* path) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return -1;
    int count = 0;
    int c;
    while ((c = std::fgetc(file)) != EOF) {
        if (std::isspace(c)) continue;
        if (c < '0' || c > '6' || count == MAX_ACTIONS) {
            count = -1;
            break;
        }
        action_bytes[count++] = static_cast<uint8_t>(c - '0');
    }
    std::fclose(file);
    return count;
}

// A movie header with no pairs: the actions come from the list.
void use_header_only_movie(int cycle) {
    uint8_t header[engine::MOVIE_FIRST_PAIR] = {};
    header[engine::MOVIE_CYCLE_OFFSET] = static_cast<uint8_t>(cycle);
    engine::use_movie_record(header, sizeof header);
}

void print_line(long n) {
    using namespace engine;
    std::printf("%ld %d %d %d %d %d %d %d %08x %d %d %d %d", n, tick_cycle, score, objects_left, bonus,
                level_passed, hero_died, penalty_flags, grid_hash(), actors[HERO].x, actors[HERO].y,
                actors[HERO].flags, enemy_count);
    for (int k = 1; k <= enemy_count; ++k) std::printf(" %d %d %d", actors[k].x, actors[k].y, actors[k].flags);
    std::printf("\n");
}

}  // namespace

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
    use_action_list(nullptr, 0);
    if (o.movie != nullptr) {
        static uint8_t record[engine::MOVIE_BUFFER_BYTES];
        const int length = read_small_file(o.movie, record, sizeof record);
        if (length < 0) {
            std::fprintf(stderr, "qxtool trace: cannot read movie %s (at most %d bytes)\n", o.movie,
                         engine::MOVIE_BUFFER_BYTES);
            return 1;
        }
        engine::use_movie_record(record, length);
    }
    int action_total = 0;
    if (o.actions != nullptr) {
        action_total = read_actions(o.actions);
        if (action_total < 0) {
            std::fprintf(stderr, "qxtool trace: cannot read actions %s (digits 0 to 6)\n", o.actions);
            return 1;
        }
        use_header_only_movie(static_cast<int>(o.cycle));
    }
    if (!start_replay(static_cast<int>(o.level), o.level_file != nullptr ? level_record : nullptr)) {
        std::fprintf(stderr, "qxtool trace: cannot read level %ld\n", o.level);
        engine::use_movie_record(nullptr, 0);
        return 1;
    }
    if (o.actions != nullptr) use_action_list(action_bytes, action_total);

    long n = 0;
    while (n < o.max_ticks && !replay_exhausted()) {
        if (!replay_frame()) continue;
        print_line(++n);
        if (engine::level_passed != 0 || engine::hero_died != 0) break;
    }
    use_action_list(nullptr, 0);
    return 0;
}

}  // namespace qxtool
