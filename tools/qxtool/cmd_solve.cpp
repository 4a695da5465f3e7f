// qxtool solve: searches the engine for a run that passes a level, and
// writes it as a movie record; with --all, a table for every level of an
// archive.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "archive/level_archive.h"
#include "archive/level_records.h"
#include "files/data_dir.h"
#include "files/safe_file.h"
#include "qxtool/cmd_levels.h"
#include "qxtool/commands.h"
#include "qxtool/level_source.h"
#include "qxtool/options.h"
#include "qxtool/peak_memory.h"
#include "solver/solver.h"

namespace qxtool {

namespace {

// Parses the options into one SolveArgs, then either searches a single level, taken from an
// archive or a file, or walks an archive's levels from 1 upwards and prints a table row for each.
// Both paths go through solve_with_progress, which runs the search on its own thread and returns
// only once that thread has ended, so callers read the solution without a lock. Results go to
// standard output, progress and errors to standard error. The exit status is 0 when no level tried
// was left unsolved, 1 when one was, and 2 for bad arguments or trouble with a file.
constexpr const char* USAGE =
    "usage: qxtool solve (--level N [--archive A] | --level-file F) [--seconds S] [--threads T] [--first]\n"
    "                    [--memory MB] [-o MOVIE]\n"
    "       qxtool solve --all [--archive A] [--seconds S] [--threads T] [--first] [--memory MB]\n";
constexpr long MAX_SECONDS = 24 * 3600;
constexpr long MAX_THREADS = 64;
constexpr long MAX_MEGABYTES = 1 << 20;
constexpr auto PROGRESS_PERIOD = std::chrono::seconds(1);

struct SolveArgs {
    // -1 marks that --level was not given; 0 cannot, because parse_args accepts it as a level
    // number.
    long level = -1;
    const char* archive = nullptr;
    const char* level_file = nullptr;
    const char* output = nullptr;
    bool all = false;
    solver::SolveOptions options;
};

int usage_error(const char* why) {
    std::fprintf(stderr, "qxtool solve: %s\n%s", why, USAGE);
    return 2;
}

// The two options that stand alone are tested first, so the has_value test guards every argv[++i]
// below it. On false, *error is set and the arguments may be partly filled in.
bool parse_args(int argc, char** argv, SolveArgs& a, const char** error) {
    for (int i = 0; i < argc; ++i) {
        const char* opt = argv[i];
        const bool has_value = i + 1 < argc;
        long value = 0;
        if (std::strcmp(opt, "--all") == 0) {
            a.all = true;
        } else if (std::strcmp(opt, "--first") == 0) {
            a.options.first = true;
        } else if (!has_value) {
            *error = "an option without its value";
            return false;
        } else if (std::strcmp(opt, "--level") == 0) {
            // The comma expression sets the message and then yields false. The ++i steps onto the
            // value, and the loop's own ++i then moves on to the next option.
            if (!parse_int(argv[++i], 0, archive::MAX_RECORDS / 2, &a.level)) return (*error = "bad level"), false;
        } else if (std::strcmp(opt, "--archive") == 0) {
            a.archive = argv[++i];
        } else if (std::strcmp(opt, "--level-file") == 0) {
            a.level_file = argv[++i];
        } else if (std::strcmp(opt, "-o") == 0) {
            a.output = argv[++i];
        } else if (std::strcmp(opt, "--seconds") == 0) {
            if (!parse_int(argv[++i], 1, MAX_SECONDS, &value)) return (*error = "bad number of seconds"), false;
            a.options.seconds = static_cast<double>(value);
        } else if (std::strcmp(opt, "--memory") == 0) {
            if (!parse_int(argv[++i], 1, MAX_MEGABYTES, &value)) return (*error = "bad number of megabytes"), false;
            // Megabytes to bytes: 512 becomes 536870912.
            a.options.memory = static_cast<size_t>(value) << 20;
        } else if (std::strcmp(opt, "--threads") == 0) {
            if (!parse_int(argv[++i], 1, MAX_THREADS, &value)) return (*error = "bad number of threads"), false;
            a.options.threads = static_cast<int>(value);
        } else {
            *error = "unknown option";
            return false;
        }
    }
    // Counts the ways a level was named: --level 3 with --all makes 2, no source makes 0, and both
    // are refused. --level 0 counts as one.
    const int sources = (a.level >= 0 ? 1 : 0) + (a.level_file != nullptr ? 1 : 0) + (a.all ? 1 : 0);
    if (sources != 1) return (*error = "give exactly one of --level, --level-file and --all"), false;
    if (a.all && a.output != nullptr) return (*error = "-o writes one level's run; not with --all"), false;
    return true;
}

// Runs the solver while printing its progress on standard error once a second.
void solve_with_progress(const uint8_t (&level)[engine::LEVEL_RECORD_BYTES], const solver::SolveOptions& options,
                         bool show_progress, solver::Solution& solution) {
    solver::SolveProgress progress;
    // The thread holds references to this function's progress and to the caller's objects, so both
    // branches below must join it before returning.
    std::thread worker([&] { solver::solve(level, options, progress, solution); });
    if (show_progress) {
        const auto start = std::chrono::steady_clock::now();
        // The reporter wakes once a period, or at once when the search ends.
        std::mutex lock;
        std::condition_variable ended;
        bool done = false;
        std::thread reporter([&] {
            std::unique_lock<std::mutex> held(lock);
            // Gives false when a period passes with done still unset, which prints one more line,
            // and true once done is set, which ends the loop. The predicate keeps a spurious
            // wake-up from printing early.
            while (!ended.wait_for(held, PROGRESS_PERIOD, [&] { return done; })) {
                const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                const long states = progress.states.load();
                std::fprintf(stderr, "  %ld states, %.0f states/s, most objects taken %d, %s%.0f s\n", states,
                             elapsed > 0 ? static_cast<double>(states) / elapsed : 0.0, progress.most_objects.load(),
                             progress.found.load() ? "run found, " : "", elapsed);
            }
        });
        // The search is joined first; only then is the reporter told to stop, so progress lines
        // continue as long as the search does.
        worker.join();
        {
            const std::lock_guard<std::mutex> held(lock);
            // Set under the lock, so the change cannot fall between the reporter's test of done
            // and its going to sleep. The notification would then be missed and the return delayed
            // by up to a period.
            done = true;
        }
        ended.notify_one();
        reporter.join();
    } else {
        worker.join();
    }
}

int solve_one(const SolveArgs& a) {
    uint8_t level[engine::LEVEL_RECORD_BYTES];
    if (!read_level_source("solve", a.level, a.archive, a.level_file, level)) return 2;
    const char* name = a.level_file;
    char label[32];
    if (a.level_file == nullptr) {
        std::snprintf(label, sizeof label, "%ld", a.level);
        name = label;
    }
    // Checked before the search, which may take minutes.
    if (a.output != nullptr && !output_allowed("solve", a.output)) return 2;
    static solver::Solution solution;
    solve_with_progress(level, a.options, true, solution);
    // The movie is written before the result line, so a failed write returns 2 with nothing on
    // standard output. Without a run, no file is written.
    if (solution.found && a.output != nullptr &&
        !files::write_file_atomically(a.output, solution.record, static_cast<size_t>(solution.record_length), 0644)) {
        std::fprintf(stderr, "qxtool solve: cannot write %s (see ERROR.LOG in the user directory)\n", a.output);
        return 2;
    }
    if (solution.found) {
        std::printf("level %s: found, %d ticks, final score %d, %ld states, %.1f s, peak memory %.0f MB\n", name,
                    solution.ticks, solution.final_score, solution.states, solution.seconds, peak_memory_mb());
    } else {
        std::printf("level %s: not found, %ld states, %.1f s\n", name, solution.states, solution.seconds);
    }
    return solution.found ? 0 : 1;
}

int solve_all(const SolveArgs& a) {
    char path[files::PATH_CAPACITY];
    if (!choose_archive(a.archive, path)) {
        std::fprintf(stderr, "qxtool solve: no level archive found (give one with --archive)\n");
        return 2;
    }
    std::printf("%s\nlevel  found     ticks   score      states   states/s   seconds   peak MB\n", path);
    int levels = 0, solved = 0;
    static solver::Solution solution;
    // The first record that does not read at full size ends the table, so levels after a gap are
    // not tried.
    for (int n = 1; n <= archive::MAX_RECORDS / 2; ++n) {
        uint8_t level[engine::LEVEL_RECORD_BYTES];
        if (archive::read_level_record(n, level, sizeof level) != engine::LEVEL_RECORD_BYTES) break;
        ++levels;
        // The same solution object serves each level, so its row is printed before the next search
        // starts.
        solve_with_progress(level, a.options, false, solution);
        solved += solution.found ? 1 : 0;
        const double rate = solution.seconds > 0 ? static_cast<double>(solution.states) / solution.seconds : 0;
        std::printf("%5d  %-5s  %8d  %6d  %10ld  %9.0f  %8.1f  %8.0f\n", n, solution.found ? "yes" : "no",
                    solution.found ? solution.ticks : 0, solution.found ? solution.final_score : 0, solution.states,
                    rate, solution.seconds, peak_memory_mb());
        // Output sent to a file or pipe is usually buffered in blocks; the flush shows each row as
        // soon as its search ends.
        std::fflush(stdout);
    }
    std::printf("%d of %d levels solved, peak memory %.0f MB\n", solved, levels, peak_memory_mb());
    return solved == levels ? 0 : 1;
}

}  // namespace

int run_solve(int argc, char** argv) {
    SolveArgs a;
    const char* error = nullptr;
    if (!parse_args(argc, argv, a, &error)) return usage_error(error);
    return a.all ? solve_all(a) : solve_one(a);
}

}  // namespace qxtool
