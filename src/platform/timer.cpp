#include "platform/timer.h"

#include <SDL.h>

#include "platform/input.h"

namespace platform {

namespace {

SDL_TimerID timer_id = nullptr;

Uint32 tick_callback(Uint32 interval, void*) {
    post_tick_event();
    return interval;
}

}  // namespace

bool start_frame_timer() {
    if (timer_id != nullptr) return true;
    timer_id = SDL_AddTimer(FRAME_PERIOD_MS, tick_callback, nullptr);
    return timer_id != nullptr;
}

void stop_frame_timer() {
    if (timer_id == nullptr) return;
    SDL_RemoveTimer(timer_id);
    timer_id = nullptr;
}

}  // namespace platform
