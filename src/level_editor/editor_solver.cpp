/*
 * Searches the drawing for a passing run on a worker thread and replays the run it finds. On each
 * frame solver_step starts a search on request, then polls `done`: until the flag is set it shows
 * progress, afterwards the result. Everything goes through the one static `search`: the frame loop
 * fills in its inputs before the thread starts and takes the solution only after joining it. A
 * found run can be replayed while the drawing still encodes to the bytes that were solved.
 */
#include "level_editor/editor_solver.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/movie.h"
#include "engine/tiles.h"
#include "frame/mode.h"
#include "frame/shown_game.h"
#include "frame/sprites.h"
#include "level_editor/editor_state.h"
#include "level_editor/level_editor.h"
#include "level_editor/level_encoding.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/key_tables.h"
#include "platform/thread_support.h"
#include "solver/solver.h"

namespace level_editor {

int solve_seconds = SOLVE_SECONDS;

namespace {

constexpr int KEY_ALT_S = 's' + platform::KEY_ALT;
constexpr int PROGRESS_FRAMES = 50;  // a new progress line every second
constexpr const char* NO_THREAD_MESSAGE = "no search here: it needs a thread of its own";

using Clock = std::chrono::steady_clock;

// One search at a time. The thread owns `progress` and `solution` until it
// sets `done`; the frame loop reads the solution only after that.
struct Search {
    uint8_t level[engine::LEVEL_RECORD_BYTES];  // the drawing as it was solved
    int objects;                                // crystals in it
    solver::SolveOptions options;
    solver::SolveProgress progress;
    solver::Solution solution;
    std::thread worker;
    std::atomic<bool> done{false};
    // The frame loop alone touches this flag and `found`, so neither has to be atomic; `done` is
    // what the worker signals with.
    bool running = false;  // started, and its result not shown yet
    bool found = false;    // solution holds a run for `level`
    int frames_to_progress = 0;
    Clock::time_point started;
};

Search search;

int count_objects(const engine::Game& game) {
    int count = 0;
    for (const uint8_t code : game.play_grid) {
        count += code == engine::OBJECT || code == engine::FLASHING_OBJECT ? 1 : 0;
    }
    return count;
}

void reset_progress(solver::SolveProgress& progress) {
    progress.states = 0;
    progress.most_objects = 0;
    progress.best_score = 0;
    progress.found = false;
    // A cancel left over from an earlier search would make finish_search report a search without a
    // run as stopped.
    progress.cancel = false;
}

void run_search() {
    solver::solve(search.level, search.options, search.progress, search.solution);
    // Release pairs with the acquire in solver_step: a frame that sees `done` also sees all that
    // solve wrote.
    search.done.store(true, std::memory_order_release);
}

void start_search(const engine::Game& game) {
    // The running thread is reading the level and the options, so a second Alt+S must not
    // overwrite them.
    if (search.running) return;
    if (const char* broken = validate_level(game)) {
        show_message(broken);
        return;
    }
    if (!platform::threads_available()) {
        show_message(NO_THREAD_MESSAGE);
        return;
    }
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (search.worker.joinable()) search.worker.join();
    // This copy is both the solver's input and what run_fits_drawing later compares with.
    encode_level(game, search.level);
    search.objects = count_objects(game);
    search.options.seconds = solve_seconds;
    // A level maker asks whether the drawing can be passed: the first run
    // found answers that, and waiting for a better one would only delay it.
    search.options.first = true;
    search.options.memory = SOLVE_MEMORY;
    reset_progress(search.progress);
    search.found = false;
    search.done = false;
    search.running = true;
    // The first countdown gives -1, so a progress line shows at once; later ones come every 50
    // frames.
    search.frames_to_progress = 0;
    search.started = Clock::now();
    // All inputs must be in place by now, as the thread may read them immediately.
    search.worker = std::thread(run_search);
}

void show_progress() {
    const long seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - search.started).count();
    char text[MESSAGE_LENGTH + 1];
    std::snprintf(text, sizeof text, "solving %ld s: %ld states, %d of %d crystals taken - esc stops", seconds,
                  search.progress.states.load(), search.progress.most_objects.load(), search.objects);
    show_message(text);
}

void finish_search() {
    search.worker.join();
    search.running = false;
    search.found = search.solution.found;
    char text[MESSAGE_LENGTH + 1];
    // A found run comes first: one found just before a cancel took effect is still reported.
    if (search.found) {
        std::snprintf(text, sizeof text, "solvable: a run of %d ticks found", search.solution.ticks);
    } else if (search.progress.cancel) {
        std::snprintf(text, sizeof text, "search stopped");
    } else {
        // The figure is the budget given at the start, not the time measured.
        std::snprintf(text, sizeof text, "no run found in %.0f s", search.options.seconds);
    }
    show_message(text);
}

// Compares contents rather than asking whether anything was painted: a tile changed and then put
// back makes the run valid again.
bool run_fits_drawing(const engine::Game& game) {
    if (!search.found) return false;
    uint8_t now[engine::LEVEL_RECORD_BYTES];
    encode_level(game, now);
    return std::memcmp(now, search.level, sizeof now) == 0;
}

}  // namespace

void solver_step(const engine::Game& game) {
    if (platform::key_pressed(KEY_ALT_S)) start_search(game);
    if (!search.running) return;
    if (search.done.load(std::memory_order_acquire)) {
        finish_search();
        return;
    }
    if (--search.frames_to_progress > 0) return;
    search.frames_to_progress = PROGRESS_FRAMES;
    show_progress();
}

bool cancel_solving() {
    if (!search.running) return false;
    // This only asks. `running` stays true until the worker sets `done` and solver_step collects
    // the result.
    search.progress.cancel = true;
    show_message("stopping the search");
    return true;
}

bool replay_found_run(frame::ShownGame& shown) {
    if (!run_fits_drawing(shown.game)) return false;
    // The drawing is stored before the run starts, so that the editor has it to come back to.
    keep_drawing(shown.game);
    platform::clear_screen();
    shown.live_play = false;
    shown.active = true;
    frame::erase_sprites();
    frame::start_level_run_with(shown, search.solution.record, search.solution.record_length);
    frame::switch_mode(shown, frame::MODE_FOUND_RUN);
    return true;
}

void found_run_step(frame::ShownGame& shown) {
    const bool over = shown.game.level_passed != 0 || shown.game.hero_died != 0 ||
                      engine::movie_exhausted(shown.game, shown.movie);
    if (!over && !platform::key_pressed(platform::KEY_ESCAPE)) return;
    frame::stop_play(shown);
    frame::switch_mode(shown, frame::MODE_LEVEL_EDITOR);
}

void stop_solving() {
    // Without the cancel, the join below could wait for the rest of the search's time.
    if (search.running) search.progress.cancel = true;
    if (search.worker.joinable()) search.worker.join();
    search.running = false;
    search.found = false;
}

}  // namespace level_editor
