#include "flow/key_wait.h"

#include "platform/input.h"

namespace flow {

int wait_for_key() {
    for (;;) {
        platform::begin_frame_input();
        platform::wait_for_event();
        platform::pump_events();
        if (platform::pressed_count() > 0) return platform::first_pressed_key();
        if (platform::quit_requested) return platform::KEY_ESCAPE;
    }
}

}  // namespace flow
