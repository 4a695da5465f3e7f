// Alt+S in the level editor: the solver searches the drawing for a run that
// passes it, on a thread of its own, for up to 30 seconds or until it finds
// one, while the editor goes on. The top line shows how far it has come and then what it found; a
// found run takes the try-out's place on Space for as long as the drawing
// stays as it was solved. A browser tab gives the program no thread of its
// own: there the top line says so instead.
#pragma once
#include <cstddef>

#include "engine/game.h"
#include "frame/shown_game.h"

namespace level_editor {

constexpr int SOLVE_SECONDS = 30;
// The search's tables take at most this much memory, so that the editor
// with its search stays well within 64 MB.
constexpr size_t SOLVE_MEMORY = size_t{36} << 20;

// The search's budget in seconds: SOLVE_SECONDS, unless a test shortens it.
extern int solve_seconds;

// The editor's per-frame share: Alt+S starts a search (a drawing the rules
// refuse gets their message instead), a running search shows its progress
// once a second, a finished one its result.
void solver_step(const engine::Game& game);

// Escape while a search runs stops it; false when there was none to stop.
bool cancel_solving();

// Space: replays the run found for the drawing as it is now, as attract mode
// replays a run. False, and nothing done, when there is no such run.
bool replay_found_run(frame::ShownGame& shown);

// The replay's mode step: Escape, a pass or a replay that ends takes the
// editor back.
void found_run_step(frame::ShownGame& shown);

// Stops a running search, waits for its thread and forgets what it found
// (the program's end).
void stop_solving();

}  // namespace level_editor
