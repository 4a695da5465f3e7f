// The browser gives the program no timer thread: the frame timer is a
// schedule that the wait for events (event_wait_web.cpp) keeps, posting the
// tick event when a deadline has passed.
#include "platform/timer.h"
#include "platform/timer_web.h"

#include <emscripten.h>

#include <cmath>

namespace platform {

namespace {

bool running = false;
double next_tick_ms = 0;  // on the page's clock

}  // namespace

bool start_frame_timer() {
    if (running) return true;
    running = true;
    next_tick_ms = emscripten_get_now() + FRAME_PERIOD_MS;
    return true;
}

void stop_frame_timer() { running = false; }

bool take_due_tick() {
    if (!running) return false;
    const double now = emscripten_get_now();
    if (now < next_tick_ms) return false;
    next_tick_ms += FRAME_PERIOD_MS;
    // More than a period late: the schedule starts again from now, as the
    // desktop's queue also merges ticks the frame did not wait for.
    if (next_tick_ms <= now) next_tick_ms = now + FRAME_PERIOD_MS;
    return true;
}

int ms_until_tick() {
    if (!running) return FRAME_PERIOD_MS;
    const double wait = std::ceil(next_tick_ms - emscripten_get_now());
    return wait > 0 ? static_cast<int>(wait) : 0;
}

}  // namespace platform
