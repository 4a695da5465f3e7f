// The media layer's event queue as the input pump (platform/input.h) sleeps
// on it and empties it: the part of the pump that differs between the
// desktop (event_queue.cpp), where the kernel puts a waiting program to
// sleep, and a browser tab (event_queue_web.cpp), where the program hands
// the thread back to the browser.
#pragma once
#include <SDL.h>

#include <ctime>

namespace platform {

// Sleeps until `until` (CLOCK_MONOTONIC) or until woken, whichever comes first.
void sleep_until(const timespec& until);

// Sleeps until the display has news (input, a window event) or until woken,
// however long that takes; true when it slept. False at once, without a
// sleep, when events are already waiting or there is no display connection
// to wait on (a media layer without a window system). In a browser tab the
// sleep hands the thread back to the browser until the page hears input.
bool sleep_until_input();

// Ends the current sleep, or the next one at once when none is going on
// (safe on any thread): a tick has been posted from outside the timer.
void wake_from_sleep();

// The wake-up the sleeps above watch and wake_from_sleep writes to (kept in
// platform::input), made as the program starts; -1 where there is none.
int make_wake_up();

// One pump of the media layer, which asks the display server for news, costs
// more than the events themselves: it is spared while the display has sent
// nothing, for half a second at most, unless devices the pump reads (a game
// controller) are open.
void ask_for_news(bool devices_open);

// Takes the event at the front of the queue into `event`; false when the
// queue is empty.
bool take_event(SDL_Event* event);

}  // namespace platform
