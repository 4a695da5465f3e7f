// Alt+S in the level editor: the solver searches the drawing for a run that
// passes it, on a thread of its own, for up to 30 seconds or until it finds
// one, while the editor goes on. The top line shows how far it has come and then what it found; a
// found run takes the try-out's place on Space for as long as the drawing
// stays as it was solved. A browser tab gives the program no thread of its
// own: there the top line says so instead.
#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>

#include "engine/game.h"
#include "engine/play_grid.h"
#include "frame/shown_game.h"
#include "solver/solver.h"

namespace level_editor {

struct EditorState;

constexpr int SOLVE_SECONDS = 30;
// The search's tables take at most this much memory, so that the editor
// with its search stays well within 64 MB.
constexpr size_t SOLVE_MEMORY = size_t{36} << 20;

// One search at a time. The thread owns `progress` and `solution` until it
// sets `done`; the frame loop reads the solution only after that.
struct Search {
    int seconds = SOLVE_SECONDS;                // the budget (a test shortens it)
    uint8_t level[engine::LEVEL_RECORD_BYTES];  // the drawing as it was solved
    int objects;                                // crystals in it
    solver::SolveOptions options;
    solver::SolveProgress progress;
    solver::Solution solution;
    std::thread worker;
    std::atomic<bool> done{false};
    bool running = false;  // started, and its result not shown yet
    bool found = false;    // solution holds a run for `level`
    int frames_to_progress = 0;
    std::chrono::steady_clock::time_point started;
};

// Alt+S: starts a search of the drawing (a drawing the rules refuse gets
// their message instead).
void start_search(EditorState& state, const engine::Game& game);

// The editor's per-frame share: a running search shows its progress once a
// second, a finished one its result.
void solver_step(EditorState& state);

// Escape while a search runs stops it; false when there was none to stop.
bool cancel_solving(EditorState& state);

// Space: replays the run found for the drawing as it is now, as attract mode
// replays a run. False, and nothing done, when there is no such run.
bool replay_found_run(EditorState& state, frame::ShownGame& shown);

// The replay's mode step: Escape, a pass or a replay that ends takes the
// editor back.
void found_run_step(frame::ShownGame& shown);

// Stops a running search, waits for its thread and forgets what it found
// (the program's end).
void stop_solving();

}  // namespace level_editor
