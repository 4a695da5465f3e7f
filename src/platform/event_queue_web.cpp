// The event queue in a browser tab. The page's input handlers, timers and
// sound run only while the program hands the thread back to the browser, so
// every sleep does, even one whose time has already come (a frame that ran
// late): Asyncify unwinds the program's stack and resumes it when the
// browser's timer fires. Nothing ends a sleep early: there is no other
// thread to post a tick, and what the page's handlers queue meanwhile waits
// for the pump.
#include "platform/event_queue.h"

#include <emscripten.h>

namespace platform {

namespace {

constexpr long long NANOSECONDS_PER_MS = 1000000;
constexpr long long NANOSECONDS_PER_SECOND = 1000000000;

// Whole milliseconds from now until `until`, rounded up; 0 when it has passed.
unsigned ms_until(const timespec& until) {
    timespec now;
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) return 0;
    const long long ns = (static_cast<long long>(until.tv_sec) - now.tv_sec) * NANOSECONDS_PER_SECOND +
                         (until.tv_nsec - now.tv_nsec);
    return ns > 0 ? static_cast<unsigned>((ns + NANOSECONDS_PER_MS - 1) / NANOSECONDS_PER_MS) : 0;
}

}  // namespace

void sleep_until(const timespec& until) { emscripten_sleep(ms_until(until)); }

bool sleep_until_input() { return false; }

void wake_from_sleep() {}

// The browser's media layer hands out the events the page queued only
// through its poll: its peek does not know the events the program posted
// itself (the frame timer's ticks). Its pump has nothing to ask anyone.
void ask_for_news(bool) {}

bool take_event(SDL_Event* event) { return SDL_PollEvent(event) != 0; }

}  // namespace platform
