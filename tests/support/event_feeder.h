// Typing into the blocking dialogs from a test: a second thread hands the
// media layer's queue one key at a time, each once the program has taken in
// the one before, the way a person types.
#pragma once
#include <functional>
#include <thread>
#include <vector>

namespace test_support {

struct FedKey {
    int symbol;     // an SDLKey
    int modifiers;  // an SDLMod
};

class EventFeeder {
public:
    // Starts feeding once the queue is empty. `before_key` (optional) runs on
    // the feeding thread while the program waits for key i, before it is
    // pushed, and once more with i == keys.size() after the last key.
    explicit EventFeeder(std::vector<FedKey> keys, std::function<void(size_t)> before_key = {});
    ~EventFeeder();  // waits until every key has been handed over
    EventFeeder(const EventFeeder&) = delete;
    EventFeeder& operator=(const EventFeeder&) = delete;

    void join();

private:
    std::thread thread_;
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
