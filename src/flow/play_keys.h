// The keys play itself listens to, besides the six movement and digging keys:
// remapping refuses them, so that no move also leaves, restarts or pauses.
#pragma once

#include "platform/key_tables.h"

namespace flow {

constexpr int KEY_LEAVE = 'q';
constexpr int KEY_KILL = 'k';  // give up this attempt
constexpr int KEY_PAUSE_PLAY = 'p';
constexpr int KEY_PREVIOUS_LEVEL = platform::KEY_F1 + 6;  // F7
constexpr int KEY_NEXT_LEVEL = platform::KEY_F1 + 7;      // F8
constexpr int KEY_QUIETER = '-';
constexpr int KEY_LOUDER = '=';
constexpr int KEY_LOUDER_SHIFTED = '+';  // the same key with Shift
constexpr int KEY_MUTE = 'm';
constexpr int KEY_HINT = 'h';                        // the way on from here, searched for
constexpr int KEY_REWIND = platform::KEY_BACKSPACE;  // two seconds back
// The controller's top face button (Y on the common layout) and left shoulder.
constexpr int PAD_HINT = platform::KEY_PAD_BUTTON + 3;
constexpr int PAD_REWIND = platform::KEY_PAD_BUTTON + 4;

// True for the keys and buttons above, Pause, Escape, Space and the keys that work
// everywhere (Alt+q, Alt+x, Alt+c, Alt+Return).
bool used_by_play(int code);

}  // namespace flow
