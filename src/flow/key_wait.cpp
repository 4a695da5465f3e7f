/*
 * Clears old input before blocking, then repeats until a key arrives; a close request outranks
 * keys pumped with it.
 */
#include "flow/key_wait.h"

#include "platform/input.h"

namespace flow {

int wait_for_keys() {
    for (;;) {
        platform::begin_frame_input();
        platform::wait_for_event();
        platform::pump_events();
        if (platform::quit_requested) return 0;
        if (platform::pressed_count() > 0) return platform::pressed_count();
    }
}

}  // namespace flow
