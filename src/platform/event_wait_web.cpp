// The wait for events in a browser tab. The page's input handlers, timers and
// sound run only while the program hands the thread back to the browser, so
// the wait sleeps (Asyncify unwinds and later resumes the program's stack)
// until input is queued or the frame timer's next tick is due, which it then
// posts itself.
#include <SDL.h>
#include <emscripten.h>

#include "platform/input.h"
#include "platform/timer_web.h"

namespace platform {

void wait_for_event() {
    for (;;) {
        if (take_due_tick()) post_tick_event();
        if (SDL_PollEvent(nullptr)) return;  // something is queued; it stays there
        emscripten_sleep(static_cast<unsigned>(ms_until_tick()));
    }
}

}  // namespace platform
