// Events pushed into the media layer's queue, as a person or the timer would
// cause them, for tests that drive the real frame loop.
#pragma once
#include <SDL.h>

#include <cstring>
#include <iterator>

#include "platform/input.h"

namespace test_support {

inline bool queue_event(SDL_Event event) { return SDL_PushEvent(&event) == 0; }

inline SDL_Event blank_event(Uint8 type) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    return e;
}

inline bool queue_key(bool down, int symbol, int modifiers = KMOD_NONE) {
    SDL_Event e = blank_event(down ? SDL_KEYDOWN : SDL_KEYUP);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = static_cast<SDLKey>(symbol);
    e.key.keysym.mod = static_cast<SDLMod>(modifiers);
    return queue_event(e);
}

// The modifier keys of a modifier state, each with the state it adds, in the
// order a person presses them.
struct ModifierKey {
    int symbol;
    int modifier;
};
constexpr ModifierKey MODIFIER_KEYS[] = {
    {SDLK_LSHIFT, KMOD_LSHIFT}, {SDLK_RSHIFT, KMOD_RSHIFT}, {SDLK_LCTRL, KMOD_LCTRL},
    {SDLK_RCTRL, KMOD_RCTRL},   {SDLK_LALT, KMOD_LALT},     {SDLK_RALT, KMOD_RALT},
};

// A key pressed and let go again within one frame, as a keyboard sends it:
// each modifier key goes down first (the state growing with it), then the key
// goes down and up, then the modifiers are let go in reverse order. Lock
// states such as Caps Lock have no key to press and only ride along.
inline bool queue_keystroke(int symbol, int modifiers = KMOD_NONE) {
    int state = modifiers & ~(KMOD_LSHIFT | KMOD_RSHIFT | KMOD_LCTRL | KMOD_RCTRL | KMOD_LALT | KMOD_RALT);
    bool ok = true;
    for (const ModifierKey& m : MODIFIER_KEYS) {
        if ((modifiers & m.modifier) == 0) continue;
        state |= m.modifier;
        ok = ok && queue_key(true, m.symbol, state);
    }
    ok = ok && queue_key(true, symbol, state) && queue_key(false, symbol, state);
    for (int i = static_cast<int>(std::size(MODIFIER_KEYS)) - 1; i >= 0; --i) {
        const ModifierKey& m = MODIFIER_KEYS[i];
        if ((modifiers & m.modifier) == 0) continue;
        state &= ~m.modifier;
        ok = ok && queue_key(false, m.symbol, state);
    }
    return ok;
}

inline bool queue_joystick_button(bool down, int button) {
    SDL_Event e = blank_event(down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP);
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.jbutton.button = static_cast<Uint8>(button);
    return queue_event(e);
}

inline bool queue_mouse_motion(int x, int y) {
    SDL_Event e = blank_event(SDL_MOUSEMOTION);
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    return queue_event(e);
}

inline bool queue_mouse_button(bool down, int button, int x, int y) {
    SDL_Event e = blank_event(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.button = static_cast<Uint8>(button);
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    return queue_event(e);
}

inline bool queue_window_close() { return queue_event(blank_event(SDL_QUIT)); }

// The window gaining or losing the pointer (SDL_APPMOUSEFOCUS) or the
// keyboard (SDL_APPINPUTFOCUS).
inline bool queue_window_focus(bool gain, int state) {
    SDL_Event e = blank_event(SDL_ACTIVEEVENT);
    e.active.gain = gain ? 1 : 0;
    e.active.state = static_cast<Uint8>(state);
    return queue_event(e);
}

// Joystick 0 as a game controller: a hat position, a stick axis.
inline bool queue_joystick_hat(int value) {
    SDL_Event e = blank_event(SDL_JOYHATMOTION);
    e.jhat.hat = 0;
    e.jhat.value = static_cast<Uint8>(value);
    return queue_event(e);
}

inline bool queue_joystick_axis(int axis, int value) {
    SDL_Event e = blank_event(SDL_JOYAXISMOTION);
    e.jaxis.axis = static_cast<Uint8>(axis);
    e.jaxis.value = static_cast<Sint16>(value);
    return queue_event(e);
}

// The frame timer's event, as its callback posts it.
inline void queue_tick() { platform::post_tick_event(); }

}  // namespace test_support
