// The program's key codes: what the configuration stores for a key or a
// game controller binding, and what the input layer reports. Keyboard keys
// first (their character, or 384 and above for the keys without one), Alt
// combinations above them, the game controller above those.
#pragma once

namespace keycode {

// KeyCodes that the program tests by name.
enum KeyCodeValue {
    KEY_UNLISTED = -1,
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_RETURN = 13,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_DELETE = 127,
    KEY_F1 = 384,  // F1..F10 are 384..393
    KEY_LEFT = 400,
    KEY_RIGHT = 401,
    KEY_UP = 402,
    KEY_DOWN = 403,
    KEY_PAGE_UP = 404,
    KEY_PAGE_DOWN = 405,
    KEY_HOME = 406,
    KEY_END = 407,
    KEY_LEFT_ALT = 408,
    KEY_RIGHT_ALT = 409,
    KEY_LEFT_SHIFT = 410,
    KEY_RIGHT_SHIFT = 411,
    KEY_LEFT_CTRL = 413,
    KEY_RIGHT_CTRL = 414,
    KEY_PAUSE = 415,
    KEY_SHIFT_F1 = 448,   // Shift+F1..F10 are 448..457
    KEY_SHIFT_LEFT = 464,  // Shift with Left, Right, Up, Down: 464..467
};

constexpr int KEY_ALT = 512;  // added while either Alt key is held
constexpr int KEY_ALT_C = 'c' + KEY_ALT;
constexpr int KEY_ALT_Q = 'q' + KEY_ALT;
constexpr int KEY_ALT_X = 'x' + KEY_ALT;
constexpr int KEY_ALT_RETURN = KEY_RETURN + KEY_ALT;

// A game controller on the desktop (joystick 0 read as a gamepad): its four
// directions, from the hat or the left stick, and its buttons. They lie above
// every keyboard code, Alt combinations included.
constexpr int KEY_PAD_UP = 1024;
constexpr int KEY_PAD_DOWN = 1025;
constexpr int KEY_PAD_LEFT = 1026;
constexpr int KEY_PAD_RIGHT = 1027;
constexpr int KEY_PAD_BUTTON = 1056;  // + the button number, 0..31
constexpr int PAD_BUTTONS = 32;

constexpr bool is_pad_code(int code) { return code >= KEY_PAD_UP && code < KEY_PAD_BUTTON + PAD_BUTTONS; }

// Shift, Ctrl or Alt on its own (an Alt key pressed while the other is held
// carries KEY_ALT too).
constexpr bool is_modifier(int code) {
    const int key = code >= KEY_ALT && code < KEY_PAD_UP ? code - KEY_ALT : code;
    return key >= KEY_LEFT_ALT && key <= KEY_RIGHT_CTRL;
}

}  // namespace keycode
