// The 20 ms frame timer. It keeps no thread of its own: the wait for the next
// tick (platform/input.h) sleeps until the tick is due and then posts its
// event to the media layer's queue, where the pump notices it. A running game
// thus wakes once a frame; a timer thread would add a second wake-up, and a
// hand-over between threads, to every frame.
#pragma once
#include <ctime>

namespace platform {

constexpr int FRAME_PERIOD_MS = 20;

// Starts the timer: its first tick falls due a period from now. False when
// the clock cannot be read.
bool start_frame_timer();
void stop_frame_timer();
bool frame_timer_running();

// The time (CLOCK_MONOTONIC) a waiting program wakes up at: when the timer
// runs, when its next tick falls due; otherwise a frame period from now.
timespec next_wake_up();

// When the timer runs and its tick has fallen due: the tick's event posted,
// and the next tick due a whole number of periods after the last, the first
// one still ahead. A late frame is not made up for: the game slows down.
void post_due_tick();

// How many ticks have fallen due since the last one posted: 0 while the next
// is still ahead or when the timer does not run.
int due_ticks();

}  // namespace platform
