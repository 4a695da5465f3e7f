// The hint: H (or the controller's hint button) in play holds the game and
// searches for a way on from where the digger stands, while frames go on
// (Escape cancels). A way found is drawn over the held field, its next few
// seconds, with how long the whole way is; a move key plays on and takes
// the drawing away. A search that finds none says so, and says so
// differently when it has shown that there is none.
#pragma once

#include "frame/shown_game.h"

namespace flow {

constexpr const char* HINT_SEARCHING_TEXT = "SEARCHING FOR A WAY ON...   ESC CANCELS";
constexpr const char* HINT_FOUND_TEXT = "THE WAY ON TAKES %d.%d SECONDS - A MOVE KEY PLAYS ON";
constexpr const char* HINT_NOT_FOUND_TEXT = "NO WAY ON FOUND FROM HERE - K RESTARTS";
constexpr const char* HINT_NO_WAY_TEXT = "THERE IS NO WAY ON FROM HERE - K RESTARTS";

// The hint mode's enter step: the search starts from the shown game as it
// stands, with its run so far.
void enter_hint(frame::ShownGame& shown);

// The hint mode's step: the search's progress and answer, and the keys that
// leave (a move key plays on, Escape goes back to play paused, and the keys
// play acts on, such as k, q and Backspace, leave and act).
void hint_step(frame::ShownGame& shown);

}  // namespace flow
