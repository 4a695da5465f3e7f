// The page's touch buttons in a browser tab (web/page.js). Each stands for
// one key: the digger's buttons for the player's own keys, read from the
// settings at every press so that keys remapped with F10 move them too; the
// others for the keys the screens answer (Space starts and goes on, Escape
// leaves, Pause pauses and resumes, L opens the level select, H asks for a
// hint, Backspace rewinds).
#include <emscripten.h>

#include "files/config.h"
#include "platform/input.h"
#include "platform/key_tables.h"

namespace platform {

namespace {

// In the order of the page's list of touch buttons.
enum TouchButton {
    UP, DOWN, LEFT, RIGHT, DIG_LEFT, DIG_RIGHT, PAUSE, START, BACK, LEVELS, HINT, REWIND, TOUCH_BUTTON_COUNT
};

// The letters the title menu, the demonstration and play take for the level
// select and for a hint.
constexpr int KEY_LEVEL_SELECT = 'l';
constexpr int KEY_HINT = 'h';

int button_key(int button) {
    switch (button) {
        case UP: return files::settings.upkey;
        case DOWN: return files::settings.downkey;
        case LEFT: return files::settings.leftkey;
        case RIGHT: return files::settings.rightkey;
        case DIG_LEFT: return files::settings.digleftkey;
        case DIG_RIGHT: return files::settings.digrightkey;
        case PAUSE: return KEY_PAUSE;
        case START: return KEY_SPACE;
        case BACK: return KEY_ESCAPE;
        case LEVELS: return KEY_LEVEL_SELECT;
        case HINT: return KEY_HINT;
        case REWIND: return KEY_BACKSPACE;
        default: return KEY_UNLISTED;
    }
}

// The key each button pressed, so that its release lets go of that key even
// when the settings changed while it was held.
int held_key[TOUCH_BUTTON_COUNT];

}  // namespace

}  // namespace platform

// Called by the page, between frames, when a touch button goes down (1) or up (0).
extern "C" EMSCRIPTEN_KEEPALIVE void page_touch_button(int button, int down) {
    using namespace platform;
    if (button < 0 || button >= TOUCH_BUTTON_COUNT) return;
    if (down != 0) {
        held_key[button] = button_key(button);
        press_key(held_key[button]);
    } else {
        release_key(held_key[button]);
    }
}
