#include "platform/event_queue.h"

#include <semaphore.h>

namespace platform {

namespace {

// Posted with every tick posted from outside (tests, other threads), so that
// a waiting program wakes for it at once; the frame timer's own ticks come
// due while the program waits. (The compatibility layer's own wait for an
// event polls the queue every few milliseconds, which keeps an idle program
// busy; a plain semaphore sleeps in the kernel without spinning first.)
sem_t tick_posted;
const bool tick_semaphore_ready = sem_init(&tick_posted, 0, 0) == 0;

}  // namespace

void sleep_until(const timespec& until) {
    if (!tick_semaphore_ready) {
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
    } else if (sem_clockwait(&tick_posted, CLOCK_MONOTONIC, &until) == 0) {
        // Ticks posted while the program was busy are all in the queue already.
        while (sem_trywait(&tick_posted) == 0) {
        }
    }
}

void wake_from_sleep() {
    if (tick_semaphore_ready) sem_post(&tick_posted);
}

// One pump of the media layer, then the queue emptied without pumping again:
// every pump asks the display server for news, which costs more than the
// events themselves.
bool take_event(SDL_Event* event, bool first_of_pump) {
    if (first_of_pump) SDL_PumpEvents();
    return SDL_PeepEvents(event, 1, SDL_GETEVENT, SDL_ALLEVENTS) > 0;
}

}  // namespace platform
