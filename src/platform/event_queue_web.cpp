// The event queue in a browser tab. The page's input handlers, timers and
// sound run only while the program hands the thread back to the browser, so
// every sleep does, even one whose time has already come (a frame that ran
// late): Asyncify unwinds the program's stack and resumes it when the
// browser's timer fires. Nothing ends a timed sleep early: there is no other
// thread to post a tick, and what the page's handlers queue meanwhile waits
// for the pump. A tab out of sight runs nothing: every sleep first waits
// until the page is shown again. The page sees the frames the game has run,
// and when it sleeps until input (web/page.js: window.quarrimoxPage).
#include "platform/event_queue.h"

#include <emscripten.h>

#include "platform/input.h"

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

EM_JS(int, page_hidden, (), {
    return document.hidden ? 1 : 0;
});

// The sound that plays rests with the tab, and goes on where it stopped.
// (Every call unwinds the program's stack, even one that need not wait:
// called only for a hidden page.)
EM_ASYNC_JS(void, page_until_visible, (), {
    var sounding = SDL.audio && !SDL.audio.paused;
    if (sounding) {
        _SDL_PauseAudio(1);
        SDL.audioContext.suspend();
    }
    await new Promise(function(shown) {
        document.addEventListener('visibilitychange', function seen() {
            if (document.hidden) return;
            document.removeEventListener('visibilitychange', seen);
            shown();
        });
    });
    if (sounding && SDL.audio) {
        SDL.audioContext.resume();
        _SDL_PauseAudio(0);
    }
});

// The media layer's own listeners queue each event (keys on the document,
// the mouse on the canvas); these listen on the window before them and end
// the sleep once every listener has had the event. The page's touch buttons
// are pointers too, and a file brought in for import sends quarrimoxwake
// (web/import.js). The page is told when the sleep begins and when input
// ends it: meanwhile no frame runs and the screen stands still.
EM_ASYNC_JS(void, page_until_input, (), {
    var kinds = ['keydown', 'keyup', 'pointerdown', 'pointerup', 'pointercancel', 'mousemove', 'wheel',
                 'focus', 'blur', 'visibilitychange', 'quarrimoxwake'];
    await new Promise(function(arrived) {
        function heard() {
            kinds.forEach(function(kind) { window.removeEventListener(kind, heard, true); });
            if (Module.onInputWait) Module.onInputWait(false);
            setTimeout(arrived, 0);
        }
        kinds.forEach(function(kind) { window.addEventListener(kind, heard, true); });
        if (Module.onInputWait) Module.onInputWait(true);
    });
});

EM_JS(int, page_events_waiting, (), {
    return SDL.events.length > 0 ? 1 : 0;
});

}  // namespace

void sleep_until(const timespec& until) {
    if (page_hidden() != 0) page_until_visible();
    emscripten_sleep(ms_until(until));
}

bool sleep_until_input() {
    if (page_events_waiting() != 0) return false;
    page_until_input();
    return true;
}

int make_wake_up() { return -1; }

void wake_from_sleep() {}

// The browser's media layer hands out the events the page queued only
// through its poll: its peek does not know the events the program posted
// itself (the frame timer's ticks). Its pump has nothing to ask anyone.
void ask_for_news(bool) {}

bool take_event(SDL_Event* event) { return SDL_PollEvent(event) != 0; }

}  // namespace platform

// Called by the page, between frames: how many frames the game has begun.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned page_frames_begun() { return platform::input.ticks_taken; }
