/*
 * Thin forwarders to the inline event builders of queued_events.h; whether the queue took an event
 * is not passed on to the caller.
 */
#include "support/pushed_keys.h"

#include "platform/input.h"
#include "support/queued_events.h"

namespace test_support {

void push_key_down(int symbol, int modifiers) { queue_key(true, symbol, modifiers); }
void push_key_up(int symbol, int modifiers) { queue_key(false, symbol, modifiers); }

void push_key(int symbol, int modifiers) { queue_keystroke(symbol, modifiers); }

void push_tick() { platform::post_tick_event(); }

}  // namespace test_support
