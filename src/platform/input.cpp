/*
 * Turns SDL events into the state a frame asks about. pump_events takes events from the queue one
 * by one and hands them to apply, which keeps the presses, the held set, the mouse masks and the
 * flags; the query functions read these. Presses and clicks last until begin_frame_input, held
 * codes and buttons until their release. A frame therefore calls begin_frame_input before
 * pump_events: the other order would wipe what the pump had just gathered.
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

JoystickLayout joystick_layout = DEFAULT_JOYSTICK_LAYOUT;
bool tick_arrived = false;
bool quit_requested = false;

namespace {

// In order of arrival; a code may appear more than once.
int pressed[PRESSED_CAPACITY];
int pressed_total = 0;
// Unordered and without duplicates, so release can stop at the first match.
int held[HELD_CAPACITY];
int held_total = 0;

int mouse_position_x = 0;
int mouse_position_y = 0;
uint32_t mouse_held_mask = 0;
uint32_t mouse_pressed_mask = 0;

bool focus_lost_now = false;
bool pointer_inside = false;

SDL_Joystick* joystick = nullptr;
bool button_down[JOYSTICK_BUTTONS];  // as the button events reported them

// The game controller's directions, from each source, and the union held now.
int hat_directions_now = 0;
int stick_x = 0;
int stick_y = 0;
int pad_directions = 0;

// Button 1 is bit 0, button 3 gives 4. A number outside 1..32 gives 0, which avoids an undefined
// shift, changes no mask and makes the queries false.
uint32_t button_bit(int button) { return button >= 1 && button <= 32 ? 1u << (button - 1) : 0; }

// A repeated press of a held code joins the frame's list again but not the held set, so that a
// single release ends it. When one list is full, the code is left out of that list.
void press(int code) {
    if (pressed_total < PRESSED_CAPACITY) pressed[pressed_total++] = code;
    if (key_held(code) || held_total >= HELD_CAPACITY) return;
    held[held_total++] = code;
}

void release(int code) {
    for (int i = 0; i < held_total; ++i) {
        if (held[i] == code) {
            // The last entry fills the gap, so the order of held codes changes.
            held[i] = held[--held_total];
            return;
        }
    }
}

void note_button(int button, bool down) {
    if (button >= 0 && button < JOYSTICK_BUTTONS) button_down[button] = down;
}

// The media layer reports the pointer in the display mode's pixels (a scaled
// window already maps them back); full screen puts the screen inside borders.
void note_mouse_position(int display_x, int display_y) {
    mouse_position_x = display_x - display_offset_x();
    mouse_position_y = display_y - display_offset_y();
}

bool reads_gamepad() { return joystick_layout == JoystickLayout::GAMEPAD; }

// A direction that starts is a press of its code, one that ends a release.
void update_pad_directions() {
    // A direction given by both hat and stick ends only when both let go. With UP (1) held and now
    // = 9, RIGHT (8) alone is pressed.
    const int now = hat_directions_now | stick_directions(stick_x, stick_y);
    for (int bit = 0; bit < PAD_DIRECTION_COUNT; ++bit) {
        const int direction = 1 << bit;
        if ((now & direction) && !(pad_directions & direction)) press(pad_direction_code(direction));
        if (!(now & direction) && (pad_directions & direction)) release(pad_direction_code(direction));
    }
    pad_directions = now;
}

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
    // The handheld's button number is looked up as a key symbol: button 0 gives '8'.
    note_button(button, down);
    if (down) {
        press(lookup_unshifted(button));
    } else {
        release(lookup_unshifted(button));
    }
}

void apply_window_state(const SDL_ActiveEvent& active) {
    // Focus that returns within the same frame does not clear this, so the loss is still reported.
    if ((active.state & SDL_APPINPUTFOCUS) && !active.gain) focus_lost_now = true;
    if (active.state & SDL_APPMOUSEFOCUS) pointer_inside = active.gain != 0;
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
            hat_directions_now = hat_directions(event.jhat.value);
            update_pad_directions();
            break;
        case SDL_JOYAXISMOTION:
            if (!reads_gamepad() || event.jaxis.which != 0 || event.jaxis.axis > 1) break;
            (event.jaxis.axis == 0 ? stick_x : stick_y) = event.jaxis.value;
            // Each event carries one axis, so the other keeps its last value and the pair is
            // judged again.
            update_pad_directions();
            break;
        case SDL_ACTIVEEVENT:
            apply_window_state(event.active);
            break;
        case SDL_MOUSEMOTION:
            pointer_inside = true;
            note_mouse_position(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            pointer_inside = true;
            note_mouse_position(event.button.x, event.button.y);
            mouse_held_mask |= button_bit(event.button.button);
            mouse_pressed_mask |= button_bit(event.button.button);
            break;
        case SDL_MOUSEBUTTONUP:
            note_mouse_position(event.button.x, event.button.y);
            // mouse_pressed_mask keeps its bit, so a click that begins and ends within one pump is
            // still reported.
            mouse_held_mask &= ~button_bit(event.button.button);
            break;
        case SDL_VIDEOEXPOSE:
            refresh_display();
            break;
        case SDL_USEREVENT:
            // Several waiting ticks merge into this one flag.
            tick_arrived = true;
            break;
        case SDL_QUIT:
            // On the desktop closing the window ends the program like Alt+q.
            quit_requested = true;
            break;
        default:
            break;
    }
}

}  // namespace

int translate_key(int symbol, int modifiers) {
    const int code = (modifiers & KMOD_SHIFT) ? lookup_shifted(symbol) : lookup_unshifted(symbol);
    // Returned before Alt is added, since -1 + KEY_ALT would look like a real code.
    if (code < 0) return KEY_UNLISTED;
    return (modifiers & KMOD_ALT) ? code + KEY_ALT : code;
}

void pump_events() {
    ask_for_news(joystick != nullptr);
    SDL_Event event;
    while (take_event(&event)) apply(event);
}

void wait_for_event() {
    sleep_until(next_wake_up());
    post_due_tick();
}

int wait_for_input() {
    // The joystick test comes first, so that an open controller does not lead to a sleep here.
    if (joystick != nullptr || !sleep_until_input()) return 0;
    const int due = due_ticks();
    // With 5 ticks due the next frame takes one and 4 are returned.
    return due > 1 ? due - 1 : 0;
}

void wait_and_pump_events() {
    wait_for_event();
    pump_events();
}

void press_key(int code) { press(code); }

void release_key(int code) { release(code); }

void begin_frame_input() {
    pressed_total = 0;
    mouse_pressed_mask = 0;
    focus_lost_now = false;
}

bool key_pressed(int code) {
    for (int i = 0; i < pressed_total; ++i) {
        if (pressed[i] == code) return true;
    }
    return false;
}

bool key_held(int code) {
    for (int i = 0; i < held_total; ++i) {
        if (held[i] == code) return true;
    }
    return false;
}

int pressed_count() { return pressed_total; }

// An unlisted key is stored as KEY_UNLISTED too; pressed_count tells it from no press at all.
int first_pressed_key() { return pressed_total > 0 ? pressed[0] : KEY_UNLISTED; }

int pressed_key(int i) { return i >= 0 && i < pressed_total ? pressed[i] : KEY_UNLISTED; }

bool focus_lost() { return focus_lost_now; }

bool mouse_inside() { return pointer_inside; }

int mouse_x() { return mouse_position_x; }
int mouse_y() { return mouse_position_y; }
bool mouse_held(int button) { return (mouse_held_mask & button_bit(button)) != 0; }
bool mouse_clicked(int button) { return (mouse_pressed_mask & button_bit(button)) != 0; }

void open_joystick() {
    // A failed open leaves null, so a later call tries again.
    if (joystick != nullptr || SDL_NumJoysticks() < 1) return;
    joystick = SDL_JoystickOpen(0);
}

void close_joystick() {
    if (joystick == nullptr) return;
    SDL_JoystickClose(joystick);
    joystick = nullptr;
}

void update_joystick() {
    if (joystick != nullptr) SDL_JoystickUpdate();
}

bool joystick_button(int b) {
    if (reads_gamepad() || b < 0 || b >= JOYSTICK_BUTTONS) return false;
    // A button beyond the device's own count falls through to what the events noted.
    if (joystick != nullptr && b < SDL_JoystickNumButtons(joystick)) return SDL_JoystickGetButton(joystick, b) != 0;
    return button_down[b];
}

void reset_input() {
    pressed_total = 0;
    held_total = 0;
    mouse_held_mask = 0;
    mouse_pressed_mask = 0;
    memset(button_down, 0, sizeof button_down);
    hat_directions_now = 0;
    stick_x = 0;
    stick_y = 0;
    pad_directions = 0;
    focus_lost_now = false;
    pointer_inside = false;
    tick_arrived = false;
    quit_requested = false;
}

void post_tick_event() {
    SDL_Event event;
    memset(&event, 0, sizeof event);
    event.type = SDL_USEREVENT;
    event.user.code = TICK_EVENT_CODE;
    SDL_PushEvent(&event);
    // Comes after the push, so that the woken program finds the event in the queue.
    wake_from_sleep();
}

}  // namespace platform
