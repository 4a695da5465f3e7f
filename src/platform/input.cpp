/*
 * Folds SDL's queued events into one shared report of keys, mouse and joystick, and answers the
 * program's questions from it. pump_events hands each waiting event to apply, and keys, joystick
 * buttons and controller directions all go through press and release into the same two lists.
 * begin_frame_input empties the per-frame part, so it must run before the pump whose presses the
 * frame wants to see. Waiting and pumping are separate steps, which lets a caller clear the old
 * presses between them.
 */
#include "platform/input.h"

#include <SDL.h>

#include <cstring>

#include "platform/event_queue.h"
#include "platform/gamepad.h"
#include "platform/present.h"
#include "platform/timer.h"
#include "platform/video.h"

namespace platform {

// The queue's wake-up is made before anything can post a tick.
Input input{.wake_fd = make_wake_up()};

namespace {

// Button 1 is bit 0, so button 3 gives 1 << 2 = 4. A number outside 1..32 gives 0, which marks
// nothing in a mask and tests as not held.
uint32_t button_bit(int button) { return button >= 1 && button <= 32 ? 1u << (button - 1) : 0; }

// A repeated press is listed again, but a code enters the held set only once, so that one release
// takes it out. A press beyond the list's capacity is not listed, yet can still become held.
void press(int code) {
    if (input.report.pressed_total < PRESSED_CAPACITY) input.report.pressed[input.report.pressed_total++] = code;
    if (key_held(code) || input.report.held_total >= HELD_CAPACITY) return;
    input.report.held[input.report.held_total++] = code;
}

// The last held code fills the gap, so the set stays dense but loses its order: releasing 5 from
// {5, 7, 9} leaves {9, 7}. The press list is untouched, so a key tapped within one frame still
// counts as pressed.
void release(int code) {
    for (int i = 0; i < input.report.held_total; ++i) {
        if (input.report.held[i] == code) {
            input.report.held[i] = input.report.held[--input.report.held_total];
            return;
        }
    }
}

void note_button(int button, bool down) {
    if (button >= 0 && button < JOYSTICK_BUTTONS) input.report.button_down[button] = down;
}

// The media layer reports the pointer in the display mode's pixels (a scaled
// window already maps them back); full screen puts the screen inside borders.
void note_mouse_position(int display_x, int display_y) {
    // Positions are not clamped: with an offset of 80, display x 50 becomes -30.
    input.report.mouse_x = display_x - display_offset_x();
    input.report.mouse_y = display_y - display_offset_y();
}

bool reads_gamepad() { return input.joystick_layout == JoystickLayout::GAMEPAD; }

// A direction that starts is a press of its code, one that ends a release.
void update_pad_directions() {
    // Hat and stick are merged before the comparison, so a direction given by both is released
    // only when both let go. Going from up (1) to up and right (9) presses right alone, because up
    // was already in the old set.
    const int now = input.report.hat_directions | stick_directions(input.report.stick_x, input.report.stick_y);
    for (int bit = 0; bit < PAD_DIRECTION_COUNT; ++bit) {
        const int direction = 1 << bit;
        if ((now & direction) && !(input.report.pad_directions & direction)) press(pad_direction_code(direction));
        if (!(now & direction) && (input.report.pad_directions & direction)) release(pad_direction_code(direction));
    }
    input.report.pad_directions = now;
}

// In the handheld layout the button number is looked up like a key symbol, so button 2 gives '4'.
// Only that layout fills button_down.
void apply_joystick_button(int button, bool down) {
    if (reads_gamepad()) {
        if (button < 0 || button >= PAD_BUTTONS) return;
        if (down) {
            press(KEY_PAD_BUTTON + button);
        } else {
            release(KEY_PAD_BUTTON + button);
        }
        return;
    }
    note_button(button, down);
    if (down) {
        press(lookup_unshifted(button));
    } else {
        release(lookup_unshifted(button));
    }
}

// A loss of focus stays noted until the next frame begins, even if the focus returns at once,
// while pointer_inside follows both changes.
void apply_window_state(const SDL_ActiveEvent& active) {
    if ((active.state & SDL_APPINPUTFOCUS) && !active.gain) input.report.focus_lost = true;
    if (active.state & SDL_APPMOUSEFOCUS) input.report.pointer_inside = active.gain != 0;
}

void apply(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            press(translate_key(event.key.keysym.sym, event.key.keysym.mod));
            break;
        case SDL_KEYUP:
            release(translate_key(event.key.keysym.sym, event.key.keysym.mod));
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (event.jbutton.which == 0) apply_joystick_button(event.jbutton.button, event.type == SDL_JOYBUTTONDOWN);
            break;
        case SDL_JOYHATMOTION:
            if (!reads_gamepad() || event.jhat.which != 0 || event.jhat.hat != 0) break;
            input.report.hat_directions = hat_directions(event.jhat.value);
            update_pad_directions();
            break;
        case SDL_JOYAXISMOTION:
            // Axes 0 and 1 are the stick's x and y. An event carries one axis, so the other keeps
            // its last value and the directions come from both.
            if (!reads_gamepad() || event.jaxis.which != 0 || event.jaxis.axis > 1) break;
            (event.jaxis.axis == 0 ? input.report.stick_x : input.report.stick_y) = event.jaxis.value;
            update_pad_directions();
            break;
        case SDL_ACTIVEEVENT:
            apply_window_state(event.active);
            break;
        case SDL_MOUSEMOTION:
            input.report.pointer_inside = true;
            note_mouse_position(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            input.report.pointer_inside = true;
            note_mouse_position(event.button.x, event.button.y);
            // The held bit lasts until the button goes up, the pressed bit until the next frame
            // begins, so a click that starts and ends within one pump is still seen.
            input.report.mouse_held_mask |= button_bit(event.button.button);
            input.report.mouse_pressed_mask |= button_bit(event.button.button);
            break;
        case SDL_MOUSEBUTTONUP:
            note_mouse_position(event.button.x, event.button.y);
            input.report.mouse_held_mask &= ~button_bit(event.button.button);
            break;
        case SDL_VIDEOEXPOSE:
            refresh_display();
            break;
        case SDL_USEREVENT:
            // Several ticks taken in one pump raise this flag once, but each adds to ticks_taken.
            input.report.tick_arrived = true;
            input.ticks_taken += 1;
            break;
        case SDL_QUIT:
            // On the desktop closing the window ends the program like Alt+q.
            input.report.quit_requested = true;
            break;
        default:
            break;
    }
}

}  // namespace

int translate_key(int symbol, int modifiers) {
    const int code = (modifiers & KMOD_SHIFT) ? lookup_shifted(symbol) : lookup_unshifted(symbol);
    // Returned before Alt is added, since KEY_UNLISTED + KEY_ALT would no longer be recognised as
    // unlisted. For a listed key both modifiers count: Shift+Alt+x gives 'X' + KEY_ALT.
    if (code < 0) return KEY_UNLISTED;
    return (modifiers & KMOD_ALT) ? code + KEY_ALT : code;
}

void pump_events() {
    ask_for_news(input.joystick != nullptr);
    SDL_Event event;
    while (take_event(&event)) apply(event);
}

void wait_for_event() {
    sleep_until(next_wake_up());
    post_due_tick();
}

int wait_for_input() {
    if (input.joystick != nullptr || !sleep_until_input()) return 0;
    // With 5 ticks due this returns 4; with one or none it returns 0.
    const int due = due_ticks();
    return due > 1 ? due - 1 : 0;
}

void wait_and_pump_events() {
    wait_for_event();
    pump_events();
}

void press_key(int code) { press(code); }

void release_key(int code) { release(code); }

void begin_frame_input() {
    input.report.pressed_total = 0;
    input.report.mouse_pressed_mask = 0;
    input.report.focus_lost = false;
}

bool key_pressed(int code) {
    for (int i = 0; i < input.report.pressed_total; ++i) {
        if (input.report.pressed[i] == code) return true;
    }
    return false;
}

bool key_held(int code) {
    for (int i = 0; i < input.report.held_total; ++i) {
        if (input.report.held[i] == code) return true;
    }
    return false;
}

int pressed_count() { return input.report.pressed_total; }

// KEY_UNLISTED can also be the code of a real press of a key in no table; pressed_count tells that
// from an empty list.
int first_pressed_key() { return input.report.pressed_total > 0 ? input.report.pressed[0] : KEY_UNLISTED; }

int pressed_key(int i) { return i >= 0 && i < input.report.pressed_total ? input.report.pressed[i] : KEY_UNLISTED; }

bool focus_lost() { return input.report.focus_lost; }

bool mouse_inside() { return input.report.pointer_inside; }

int mouse_x() { return input.report.mouse_x; }
int mouse_y() { return input.report.mouse_y; }
bool mouse_held(int button) { return (input.report.mouse_held_mask & button_bit(button)) != 0; }
bool mouse_clicked(int button) { return (input.report.mouse_pressed_mask & button_bit(button)) != 0; }

void open_joystick() {
    if (input.joystick != nullptr || SDL_NumJoysticks() < 1) return;
    input.joystick = SDL_JoystickOpen(0);
}

void close_joystick() {
    if (input.joystick == nullptr) return;
    SDL_JoystickClose(input.joystick);
    // Cleared so that nothing uses the closed handle and open_joystick can open the device again.
    input.joystick = nullptr;
}

void update_joystick() {
    if (input.joystick != nullptr) SDL_JoystickUpdate();
}

// A button the open device does not have falls back on the events' record, as every button does
// when no device is open.
bool joystick_button(int b) {
    if (reads_gamepad() || b < 0 || b >= JOYSTICK_BUTTONS) return false;
    if (input.joystick != nullptr && b < SDL_JoystickNumButtons(input.joystick))
        return SDL_JoystickGetButton(input.joystick, b) != 0;
    return input.report.button_down[b];
}

// Only the report is replaced: the open joystick, its layout, the wake-up descriptor and the
// timer's state live on.
void reset_input() { input.report = InputReport{}; }

void post_tick_event() {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    event.type = SDL_USEREVENT;
    event.user.code = TICK_EVENT_CODE;
    // SDL copies the event into its queue, so the local may go. It is pushed before the wake-up,
    // so that a woken waiter finds the tick there.
    SDL_PushEvent(&event);
    wake_from_sleep();
}

}  // namespace platform
