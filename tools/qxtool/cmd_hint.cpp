// qxtool hint: plays a run up to a moment and asks the solver for a way on
// from there, as the game's hint does; --bench asks it at a third and two
// thirds of every stored run of an archive.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "archive/level_archive.h"
#include "archive/level_records.h"
#include "engine/game_tick.h"
#include "engine/movie.h"
#include "files/data_dir.h"
#include "files/safe_file.h"
#include "qxtool/cmd_levels.h"
#include "qxtool/commands.h"
#include "qxtool/level_source.h"
#include "qxtool/options.h"
#include "qxtool/peak_memory.h"
#include "qxtool/replay.h"
#include "solver/hint_search.h"

namespace qxtool {

namespace {

// Both modes go the same way: play_to replays a movie up to a tick while writing down the actions
// it played, a HintSearch is built from the game state reached and that record, and search_until
// steps it until it answers or the time is up. The single mode prints one answer and can save the
// found run as a movie. The bench does this at several moments of an archive's stored runs,
// replays each found run from the level's start, and ends with totals and times.
constexpr const char* USAGE =
    "usage: qxtool hint (--level N [--archive A] | --level-file F) --movie M --at TICK [--seconds S] [-o MOVIE]\n"
    "       qxtool hint --bench [--archive A] [--seconds S]\n";
constexpr long MAX_SECONDS = 24 * 3600;
constexpr long DEFAULT_SECONDS = 30;
constexpr long BENCH_SECONDS = 10;  // for each moment
constexpr int BENCH_PARTS = 3;      // moments at a third and two thirds of each run
// The most frames a movie buffer can hold, with the space after the header filled with two-byte
// pairs at their highest count. It is the upper limit for --at.
constexpr int MAX_FRAMES = (engine::MOVIE_BUFFER_BYTES - engine::MOVIE_FIRST_PAIR) / 2 * engine::MOVIE_MAX_COUNT;

using Clock = std::chrono::steady_clock;

// The value -1 or a null pointer means "not given". Level 0 and tick 0 are accepted by the parser,
// so zero could not serve as that mark. An unset number of seconds lets each mode put in its own
// default.
struct HintArgs {
    long level = -1;
    const char* archive = nullptr;
    const char* level_file = nullptr;
    const char* movie = nullptr;
    const char* output = nullptr;
    long at = -1;
    long seconds = -1;
    bool bench = false;
};

int usage_error(const char* why) {
    std::fprintf(stderr, "qxtool hint: %s\n%s", why, USAGE);
    return 2;
}

bool parse_args(int argc, char** argv, HintArgs& a, const char** error) {
    for (int i = 0; i < argc; ++i) {
        const char* opt = argv[i];
        if (std::strcmp(opt, "--bench") == 0) {
            a.bench = true;
            continue;
        }
        // From here on the option needs a value; --bench, which has none, was handled above.
        if (i + 1 >= argc) return (*error = "an option without its value"), false;
        const char* value = argv[++i];
        if (std::strcmp(opt, "--level") == 0) {
            if (!parse_int(value, 0, archive::MAX_RECORDS / 2, &a.level)) return (*error = "bad level"), false;
        } else if (std::strcmp(opt, "--archive") == 0) {
            a.archive = value;
        } else if (std::strcmp(opt, "--level-file") == 0) {
            a.level_file = value;
        } else if (std::strcmp(opt, "--movie") == 0) {
            a.movie = value;
        } else if (std::strcmp(opt, "-o") == 0) {
            a.output = value;
        } else if (std::strcmp(opt, "--at") == 0) {
            if (!parse_int(value, 0, MAX_FRAMES, &a.at)) return (*error = "bad tick"), false;
        } else if (std::strcmp(opt, "--seconds") == 0) {
            if (!parse_int(value, 1, MAX_SECONDS, &a.seconds)) return (*error = "bad number of seconds"), false;
        } else {
            return (*error = "unknown option"), false;
        }
    }
    if (a.bench) {
        if (a.level >= 0 || a.level_file != nullptr || a.movie != nullptr || a.at >= 0 || a.output != nullptr) {
            return (*error = "--bench takes only --archive and --seconds"), false;
        }
        return true;
    }
    // The two sides are equal when both sources are given or neither is, so this one test refuses
    // both mistakes.
    if ((a.level >= 0) == (a.level_file != nullptr)) return (*error = "give exactly one of --level and --level-file"), false;
    if (a.movie == nullptr || a.at < 0) return (*error = "give the run with --movie and the moment with --at"), false;
    return true;
}

// The run so far as a movie record: the run's own header, then its actions.
struct RunSoFar {
    uint8_t record[engine::MOVIE_BUFFER_BYTES];
    int length;
    // Only the header is copied from the played movie. The pairs are built anew by add, so the
    // record ends at the moment reached and not where the movie ends.
    void start(const uint8_t* header) {
        std::memset(record, 0, sizeof record);
        std::memcpy(record, header, engine::MOVIE_FIRST_PAIR);
        length = engine::MOVIE_FIRST_PAIR;
    }
    void add(uint8_t action) {
        // Pairs are a count and then an action: the actions 3, 3, 5 give (2, 3), (1, 5). The
        // length test keeps header bytes from being taken for a pair, and a pair at its highest
        // count is left alone so that the next frame opens a new one.
        const bool same = length > engine::MOVIE_FIRST_PAIR && record[length - 1] == action &&
                          record[length - 2] < engine::MOVIE_MAX_COUNT;
        if (same) {
            record[length - 2] += 1;
        } else if (length + 2 <= engine::MOVIE_BUFFER_BYTES) {
            record[length++] = 1;
            record[length++] = action;
        }
    }
};

// Plays `frames` frames of the movie; false (with the reason) when it
// has fewer, or its level cannot be prepared.
bool play_to(Replay& replay, const uint8_t (&level)[engine::LEVEL_RECORD_BYTES], const uint8_t* movie,
             int movie_length, long frames, RunSoFar& run, const char** why) {
    // This must come first, since run.start copies that many bytes from the movie.
    if (movie_length < engine::MOVIE_FIRST_PAIR) return (*why = "the movie has no header"), false;
    if (!start_replay(replay, 0, level, movie, movie_length)) return (*why = "the level cannot be prepared"), false;
    run.start(movie);
    for (long f = 0; f < frames; ++f) {
        if (engine::movie_exhausted(replay.game, replay.movie)) return (*why = "the movie ends before that tick"), false;
        const int action = engine::next_movie_action(replay.game, replay.movie);
        engine::step_game(replay.game, action, replay.report);
        run.add(static_cast<uint8_t>(action));
        // A run that passes or dies before the asked tick stops here and still counts as played,
        // so the state reached may be earlier than `frames`.
        if (replay.game.level_passed != 0 || replay.game.hero_died != 0) break;
    }
    return true;
}

long movie_frames(const uint8_t* movie, int length) {
    long frames = 0;
    // A count byte of 0 stands for 256 frames, so pairs with counts 0 and 5 make 261. A lone byte
    // at the end is not counted.
    for (int at = engine::MOVIE_FIRST_PAIR; at + 1 < length; at += 2) frames += movie[at] == 0 ? 256 : movie[at];
    return frames;
}

struct Answer {
    solver::HintStatus status;
    double seconds;
};

Answer search_until(solver::HintSearch& search, long seconds) {
    const Clock::time_point start = Clock::now();
    // The clock is read between slices only, so a search can run past its deadline by the length
    // of one slice.
    const Clock::time_point deadline = start + std::chrono::seconds(seconds);
    solver::HintStatus status = solver::HintStatus::SEARCHING;
    while (status == solver::HintStatus::SEARCHING && Clock::now() < deadline) status = search.step(solver::HINT_SLICE);
    // Running out of time is reported as NOT_FOUND. NO_WAY can then come only from the search
    // itself, which keeps "proven none" apart from "gave up".
    if (status == solver::HintStatus::SEARCHING) status = solver::HintStatus::NOT_FOUND;
    return Answer{status, std::chrono::duration<double>(Clock::now() - start).count()};
}

// The found run, replayed from the level's start, passes it with its score.
bool replays_to_pass(const uint8_t (&level)[engine::LEVEL_RECORD_BYTES], const solver::HintResult& result) {
    static Replay check;
    if (!start_replay(check, 0, level, result.record, result.record_length)) return false;
    while (!replay_exhausted(check) && check.game.level_passed == 0 && check.game.hero_died == 0) replay_frame(check);
    // Passing is not enough: the replay must also end with the very score the search promised.
    return check.game.level_passed != 0 && check.game.hero_died == 0 &&
           engine::final_score(check.game) == result.final_score;
}

const char* status_word(solver::HintStatus status) {
    switch (status) {
    case solver::HintStatus::FOUND:
        return "found";
    case solver::HintStatus::NO_WAY:
        return "no way";
    default:
        return "not found";
    }
}

// Exit code 0 means a way was found, 1 that none was, and 2 that an input could not be used or the
// output could not be written.
int hint_one(const HintArgs& a) {
    uint8_t level[engine::LEVEL_RECORD_BYTES];
    if (!read_level_source("hint", a.level, a.archive, a.level_file, level)) return 2;
    static uint8_t movie[engine::MOVIE_BUFFER_BYTES];
    const int movie_length = read_small_file("hint", "movie", a.movie, movie, sizeof movie);
    if (movie_length < 0) return 2;
    static Replay replay;
    static RunSoFar run;
    const char* why = nullptr;
    if (!play_to(replay, level, movie, movie_length, a.at, run, &why)) {
        std::fprintf(stderr, "qxtool hint: %s: %s\n", a.movie, why);
        return 2;
    }
    // The search gets the actions so far as well as the state, because the movie it returns has to
    // start at the level's beginning.
    auto search = std::make_unique<solver::HintSearch>(replay.game, run.record, run.length);
    const Answer answer = search_until(*search, a.seconds > 0 ? a.seconds : DEFAULT_SECONDS);
    const solver::HintResult& r = search->result();
    // Nothing is written unless a way was found, so a search without success leaves the output
    // path alone.
    if (answer.status == solver::HintStatus::FOUND && a.output != nullptr &&
        !files::write_file_atomically(a.output, r.record, static_cast<size_t>(r.record_length), 0644)) {
        std::fprintf(stderr, "qxtool hint: cannot write %s\n", a.output);
        return 2;
    }
    std::printf("at tick %d: ", r.start_ticks);
    switch (answer.status) {
    case solver::HintStatus::FOUND:
        // Ticks count from the level's start: a search begun at tick 400 whose run ends at 1000
        // shows 600 ticks to pass.
        std::printf("found, %d ticks to pass, whole run %d ticks, final score %d", r.ticks - r.start_ticks, r.ticks,
                    r.final_score);
        break;
    case solver::HintStatus::NO_WAY:
        std::printf("no way on: every way was tried, proven none");
        break;
    default:
        std::printf("no way on found within the budget");
        break;
    }
    std::printf(", %ld states, %.1f s, peak memory %.0f MB\n", r.states, answer.seconds, peak_memory_mb());
    return answer.status == solver::HintStatus::FOUND ? 0 : 1;
}

// The values are taken as a copy, so sorting leaves the caller's list in its order. The position
// is rounded down: of 10 values, the 50th percentile is at index 4 and the 90th at index 8. An
// empty list gives 0.
double percentile(std::vector<double> values, int percent) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t at = (values.size() - 1) * static_cast<size_t>(percent) / 100;
    return values[at];
}

int hint_bench(const HintArgs& a) {
    char path[files::PATH_CAPACITY];
    if (!choose_archive(a.archive, path)) {
        report_no_archive("hint");
        return 2;
    }
    const long seconds = a.seconds > 0 ? a.seconds : BENCH_SECONDS;
    std::printf("%s\nlevel   tick  result     seconds  ticks to pass  replay\n", path);
    std::vector<double> times;
    int moments = 0, found = 0, bad = 0;
    static uint8_t movie[engine::MOVIE_BUFFER_BYTES];
    static Replay replay;
    static RunSoFar run;
    for (int n = 1; n <= archive::MAX_RECORDS / 2; ++n) {
        uint8_t level[engine::LEVEL_RECORD_BYTES];
        // The first level that cannot be read in full ends the bench, while a level without a
        // usable run is only skipped.
        if (archive::read_level_record(n, level, sizeof level) != engine::LEVEL_RECORD_BYTES) break;
        const int movie_length = archive::read_level_movie(n, movie, sizeof movie);
        if (movie_length <= engine::MOVIE_FIRST_PAIR) continue;
        const long frames = movie_frames(movie, movie_length);
        for (int part = 1; part < BENCH_PARTS; ++part) {
            const char* why = nullptr;
            // Multiplying before dividing keeps the moments close to the true thirds: 100 frames
            // give ticks 33 and 66. A moment that cannot be reached is left out of the totals.
            if (!play_to(replay, level, movie, movie_length, frames * part / BENCH_PARTS, run, &why)) continue;
            auto search = std::make_unique<solver::HintSearch>(replay.game, run.record, run.length);
            const Answer answer = search_until(*search, seconds);
            const solver::HintResult& r = search->result();
            ++moments;
            times.push_back(answer.seconds);
            const bool is_found = answer.status == solver::HintStatus::FOUND;
            // Only a found run is replayed. One that fails counts as bad and not as found.
            const bool passes = is_found && replays_to_pass(level, r);
            found += passes ? 1 : 0;
            bad += is_found && !passes ? 1 : 0;
            std::printf("%5d  %5d  %-9s  %7.2f  %13d  %s\n", n, r.start_ticks, status_word(answer.status),
                        answer.seconds, is_found ? r.ticks - r.start_ticks : 0,
                        is_found ? (passes ? "passes" : "FAILS") : "-");
            // A search may take many seconds, so each line is pushed out at once to show progress
            // even through a pipe.
            std::fflush(stdout);
        }
    }
    std::printf("found %d of %d (%.0f%%), median %.2f s, 90th percentile %.2f s, %d failed replays, peak memory %.0f MB\n",
                found, moments, moments > 0 ? 100.0 * found / moments : 0.0, percentile(times, 50),
                percentile(times, 90), bad, peak_memory_mb());
    // Moments without an answer do not make the bench fail; only a found run that does not replay
    // to its pass and score does.
    return bad == 0 ? 0 : 1;
}

}  // namespace

int run_hint(int argc, char** argv) {
    HintArgs a;
    const char* error = nullptr;
    if (!parse_args(argc, argv, a, &error)) return usage_error(error);
    return a.bench ? hint_bench(a) : hint_one(a);
}

}  // namespace qxtool
