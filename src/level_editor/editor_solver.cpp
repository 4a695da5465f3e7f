/*
 * Searches for a run through the drawn level on a worker thread and lets the editor replay it.
 * start_search encodes the drawing and starts the thread; solver_step then shows progress and,
 * once done is set, joins the worker and reports the result. Until then the solution belongs to
 * the worker, and the editor reads only the progress counters and may set cancel. The result stays
 * beside the encoded level it was found for, so replay_found_run can refuse it when the drawing
 * differs.
 */
#include "level_editor/editor_solver.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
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
#include "platform/thread_support.h"
#include "solver/solver.h"

namespace level_editor {

namespace {

constexpr int PROGRESS_FRAMES = 50;  // a new progress line every second
constexpr const char* NO_THREAD_MESSAGE = "no search here: it needs a thread of its own";

using Clock = std::chrono::steady_clock;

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
    progress.cancel = false;
}

void run_search(Search& search) {
    solver::solve(search.level, search.options, search.progress, search.solution);
    // Comes last, with release order: when solver_step's acquire load sees true, it also sees the
    // whole solution.
    search.done.store(true, std::memory_order_release);
}

void show_progress(EditorState& state) {
    const Search& search = state.search;
    const long seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - search.started).count();
    char text[MESSAGE_LENGTH + 1];
    std::snprintf(text, sizeof text, "solving %ld s: %ld states, %d of %d crystals taken - esc stops", seconds,
                  search.progress.states.load(), search.progress.most_objects.load(), search.objects);
    show_message(state, text);
}

void finish_search(EditorState& state) {
    Search& search = state.search;
    // The wait is short, as setting done is the thread's last act.
    search.worker.join();
    search.running = false;
    search.found = search.solution.found;
    char text[MESSAGE_LENGTH + 1];
    // Tested before cancel: a run found just as the search was being stopped still counts.
    if (search.found) {
        std::snprintf(text, sizeof text, "solvable: a run of %d ticks found", search.solution.ticks);
    } else if (search.progress.cancel) {
        std::snprintf(text, sizeof text, "search stopped");
    } else {
        std::snprintf(text, sizeof text, "no run found in %.0f s", search.options.seconds);
    }
    show_message(state, text);
}

bool run_fits_drawing(const Search& search, const engine::Game& game) {
    if (!search.found) return false;
    uint8_t now[engine::LEVEL_RECORD_BYTES];
    // Compares the drawing's content, not its history: a cell painted over and then painted back
    // still fits the run.
    encode_level(game, now);
    return std::memcmp(now, search.level, sizeof now) == 0;
}

}  // namespace

void start_search(EditorState& state, const engine::Game& game) {
    Search& search = state.search;
    // The worker is using level, options and solution, so none of them may change under it.
    if (search.running) return;
    if (const char* broken = validate_level(game)) {
        show_message(state, broken);
        return;
    }
    if (!platform::threads_available()) {
        show_message(state, NO_THREAD_MESSAGE);
        return;
    }
    // Assigning to a std::thread that is still joinable would end the program.
    if (search.worker.joinable()) search.worker.join();
    encode_level(game, search.level);
    search.objects = count_objects(game);
    search.options.seconds = search.seconds;
    // A level maker asks whether the drawing can be passed: the first run
    // found answers that, and waiting for a better one would only delay it.
    search.options.first = true;
    search.options.memory = SOLVE_MEMORY;
    reset_progress(search.progress);
    search.found = false;
    // Cleared before the thread starts: a true left from the last search would make solver_step
    // finish this one at once.
    search.done = false;
    search.running = true;
    search.frames_to_progress = PROGRESS_FRAMES;
    search.started = Clock::now();
    search.worker = std::thread(run_search, std::ref(search));
    show_progress(state);
}

void solver_step(EditorState& state) {
    Search& search = state.search;
    if (!search.running) return;
    if (search.done.load(std::memory_order_acquire)) {
        finish_search(state);
        return;
    }
    // Starting from 50, the 50th call reaches 0 and shows a new line.
    if (--search.frames_to_progress > 0) return;
    search.frames_to_progress = PROGRESS_FRAMES;
    show_progress(state);
}

bool cancel_solving(EditorState& state) {
    if (!state.search.running) return false;
    // Only a request: running stays true until solver_step sees done, so another Escape before
    // then asks again and does not leave the editor.
    state.search.progress.cancel = true;
    show_message(state, "stopping the search");
    return true;
}

bool replay_found_run(EditorState& state, frame::ShownGame& shown) {
    const Search& search = state.search;
    // On false the Space key goes on to try_out instead.
    if (!run_fits_drawing(search, shown.game)) return false;
    keep_drawing(state, shown.game);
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
    Search& search = editor.search;
    // Cancel is set before the join, which would otherwise wait for the search to end by itself.
    if (search.running) search.progress.cancel = true;
    if (search.worker.joinable()) search.worker.join();
    search.running = false;
    search.found = false;
}

}  // namespace level_editor
