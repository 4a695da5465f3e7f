#include "support/event_feeder.h"

#include <SDL.h>

#include <chrono>
#include <cstring>

#include "platform/input.h"
#include "support/queued_events.h"

namespace test_support {

namespace {

// Time the program gets to act on a key before the next one arrives.
constexpr auto SETTLE = std::chrono::milliseconds(80);

bool queue_empty() {
    SDL_Event e;
    return SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) == 0;
}

// A program that stopped taking input (a failing test) is given up on
// rather than waited for forever.
constexpr auto GIVE_UP = std::chrono::seconds(10);

void wait_until_taken() {
    const auto deadline = std::chrono::steady_clock::now() + GIVE_UP;
    while (!queue_empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(SETTLE);
}

}  // namespace

void push_key_down(int symbol, int modifiers) { queue_key(true, symbol, modifiers); }
void push_key_up(int symbol, int modifiers) { queue_key(false, symbol, modifiers); }

void push_key(int symbol, int modifiers) { queue_keystroke(symbol, modifiers); }

void push_tick() { platform::post_tick_event(); }

EventFeeder::EventFeeder(std::vector<FedKey> keys, std::function<void(size_t)> before_key)
    : thread_([keys, before_key] {
          for (size_t i = 0; i < keys.size(); ++i) {
              wait_until_taken();
              if (before_key) before_key(i);
              push_key(keys[i].symbol, keys[i].modifiers);
          }
          wait_until_taken();
          if (before_key) before_key(keys.size());
      }) {}

EventFeeder::~EventFeeder() { join(); }

void EventFeeder::join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace test_support
