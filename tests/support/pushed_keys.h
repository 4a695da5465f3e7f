// Keys and ticks pushed into the media layer's queue from a test; the next
// frame takes them in, as it takes a person's.
#pragma once

namespace test_support {

struct FedKey {
    int symbol;     // an SDLKey
    int modifiers;  // an SDLMod
};

// Pushes a key press and its release into the queue now; a combination as a
// keyboard sends it (modifier down, key down, key up, modifier up).
void push_key(int symbol, int modifiers = 0);
// Pushes only the press, or only the release (a key held across frames), as
// one event with the given modifier state.
void push_key_down(int symbol, int modifiers = 0);
void push_key_up(int symbol, int modifiers = 0);

// Pushes the frame timer's tick.
void push_tick();

}  // namespace test_support
