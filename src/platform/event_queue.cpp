#include "platform/event_queue.h"

#include <SDL.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "platform/input.h"
#include "platform/x11_window.h"

namespace platform {

namespace {

constexpr long NANOSECONDS_PER_SECOND = 1000000000;
// Pumps the display's silence may spare in a row: the media layer has news
// of its own too (a signal asking the program to quit). Half a second.
constexpr int PUMPS_SPARED_AT_MOST = 25;

// The wake-up (input.wake_fd) is written with every tick posted from outside
// (tests, other threads), so that a waiting program wakes for it at once; the
// frame timer's own ticks come due while the program waits. (The
// compatibility layer's own wait for an event polls the queue every few
// milliseconds, which keeps an idle program busy; a sleep in the kernel does
// not spin first.)
int wake_fd() { return input.wake_fd; }

// From now until `until`, none when it has passed.
timespec time_left(const timespec& until) {
    timespec now = {0, 0};
    clock_gettime(CLOCK_MONOTONIC, &now);
    timespec left = {until.tv_sec - now.tv_sec, until.tv_nsec - now.tv_nsec};
    if (left.tv_nsec < 0) {
        left.tv_nsec += NANOSECONDS_PER_SECOND;
        left.tv_sec -= 1;
    }
    return left.tv_sec < 0 ? timespec{0, 0} : left;
}

// Sleeps until a tick is posted, `display` (when not -1) has news or `until`
// (when not null) has come. Ticks posted while the program was busy are all
// in the queue already: one wake-up answers them all.
void sleep_on(int display, const timespec* until) {
    pollfd watched[2] = {{wake_fd(), POLLIN, 0}, {display, POLLIN, 0}};
    const timespec left = until != nullptr ? time_left(*until) : timespec{0, 0};
    if (ppoll(watched, display >= 0 ? 2 : 1, until != nullptr ? &left : nullptr, nullptr) > 0 &&
        (watched[0].revents & POLLIN) != 0) {
        uint64_t posted = 0;
        (void)!read(wake_fd(), &posted, sizeof posted);
    }
}

}  // namespace

void sleep_until(const timespec& until) {
    if (wake_fd() < 0) {
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
    } else {
        sleep_on(-1, &until);
    }
}

bool sleep_until_input() {
    const int display = window_connection();
    if (wake_fd() < 0 || display < 0) return false;
    // The pump takes everything the display has sent so far; what arrives
    // after it wakes the sleep.
    SDL_PumpEvents();
    SDL_Event waiting;
    if (SDL_PeepEvents(&waiting, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0) return false;
    sleep_on(display, nullptr);
    return true;
}

int make_wake_up() { return eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); }

void wake_from_sleep() {
    const uint64_t one = 1;
    if (wake_fd() >= 0) (void)!write(wake_fd(), &one, sizeof one);
}

void ask_for_news(bool devices_open) {
    if (!devices_open && !window_has_news() && input.pumps_spared < PUMPS_SPARED_AT_MOST) {
        input.pumps_spared += 1;
        return;
    }
    input.pumps_spared = 0;
    SDL_PumpEvents();
}

bool take_event(SDL_Event* event) { return SDL_PeepEvents(event, 1, SDL_GETEVENT, SDL_ALLEVENTS) > 0; }

}  // namespace platform
