// One frame of the program, run once per 20 ms tick of the frame timer: input,
// the current mode's drawing step, the game's tick, the status lines, sprites
// and pointer, the copy of the changed squares to the display, and the
// current mode's step.
#pragma once

#include "frame/shown_game.h"

namespace app {

constexpr int POINTER_TILE = 60;
constexpr int POINTER_HALF = 12;  // the pointer's hot spot is the middle of its 24 x 24 image
constexpr int POINTER_MIN_X = 12;
constexpr int POINTER_MAX_X = 628;
constexpr int POINTER_MIN_Y = 12;
constexpr int POINTER_MAX_Y = 468;

enum FrameResult { FRAME_GO_ON = 0, FRAME_QUIT = 1 };

// Waits for the timer's tick and runs one frame. FRAME_QUIT as soon as Alt+q
// or Alt+x is pressed (or the window is closed), before any drawing.
int frame_tick();

// The 20 ms frame timer. Its callback only posts the tick event. start_timer
// is false when the media layer refuses the timer.
bool start_timer();
void stop_timer();
bool timer_running();

// The game the frame loop shows and hands to every mode: one for the
// program's whole run.
frame::ShownGame& shown_game();

}  // namespace app
