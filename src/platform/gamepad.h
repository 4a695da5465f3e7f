// A game controller's directions: the hat (the D-pad on most pads) and the
// left stick, each turned into a set of the four directions.
#pragma once

namespace platform {

enum PadDirection { PAD_UP = 1, PAD_DOWN = 2, PAD_LEFT = 4, PAD_RIGHT = 8 };
constexpr int PAD_DIRECTION_COUNT = 4;

// A stick this close to the middle points nowhere: worn sticks rest a little
// off centre, and a slight touch must not move the hero.
constexpr int STICK_DEAD_ZONE = 10000;  // of 32767

// The directions of a hat position (the media layer's hat bits).
int hat_directions(int hat);

// The directions of the left stick at (x, y), each axis -32768..32767.
int stick_directions(int x, int y);

// The KeyCode of one direction bit.
int pad_direction_code(int direction);

}  // namespace platform
