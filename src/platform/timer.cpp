/*
 * Keeps a schedule of frame deadlines on the monotonic clock, without a thread. start_frame_timer
 * sets the first deadline in the shared input object, next_wake_up tells a waiter how long to
 * sleep, and post_due_tick queues the event and moves the deadline on.
 */
#include "platform/timer.h"

#include <SDL.h>

#include <cstring>

#include "platform/input.h"

namespace platform {

namespace {

constexpr long NANOSECONDS_PER_SECOND = 1000000000;
constexpr long PERIOD_NS = FRAME_PERIOD_MS * 1000000L;

bool reached(const timespec& now, const timespec& due) {
    return now.tv_sec > due.tv_sec || (now.tv_sec == due.tv_sec && now.tv_nsec >= due.tv_nsec);
}

void advance_one_period(timespec* t) {
    t->tv_nsec += PERIOD_NS;
    // One carry is enough, as a period is far below a second.
    if (t->tv_nsec >= NANOSECONDS_PER_SECOND) {
        t->tv_nsec -= NANOSECONDS_PER_SECOND;
        t->tv_sec += 1;
    }
}

}  // namespace

bool start_frame_timer() {
    if (input.timer_running) return true;
    if (clock_gettime(CLOCK_MONOTONIC, &input.next_tick_due) != 0) return false;
    advance_one_period(&input.next_tick_due);
    input.timer_running = true;
    return true;
}

void stop_frame_timer() { input.timer_running = false; }

bool frame_timer_running() { return input.timer_running; }

timespec next_wake_up() {
    if (input.timer_running) return input.next_tick_due;
    timespec wake_up = {0, 0};
    clock_gettime(CLOCK_MONOTONIC, &wake_up);
    advance_one_period(&wake_up);
    return wake_up;
}

// With a tick due at 100 ms and the clock at 147, one event is posted and the deadline steps
// through 120 and 140 to 160.
void post_due_tick() {
    timespec now;
    if (!input.timer_running || clock_gettime(CLOCK_MONOTONIC, &now) != 0 || !reached(now, input.next_tick_due)) return;
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_USEREVENT;
    event.user.code = TICK_EVENT_CODE;
    SDL_PushEvent(&event);
    while (reached(now, input.next_tick_due)) advance_one_period(&input.next_tick_due);
}

int due_ticks() {
    timespec now;
    if (!input.timer_running || clock_gettime(CLOCK_MONOTONIC, &now) != 0) return 0;
    int count = 0;
    // Steps a copy, so counting leaves the schedule unchanged.
    for (timespec due = input.next_tick_due; reached(now, due); advance_one_period(&due)) count += 1;
    return count;
}

}  // namespace platform
