// Input: media-layer events become KeyCodes (a list of codes pressed this
// frame and a set of codes held now), a mouse position with button masks,
// the joystick's buttons, the frame timer's tick and the window's close request.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/key_tables.h"

struct _SDL_Joystick;  // the media layer's joystick

namespace platform {

constexpr int PRESSED_CAPACITY = 128;
constexpr int HELD_CAPACITY = 128;
constexpr int JOYSTICK_BUTTONS = 32;
constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_MIDDLE = 2;
constexpr int MOUSE_RIGHT = 3;

// How joystick 0 is read. The handheld's own buttons arrive as joystick 0
// with fixed meanings; on the desktop joystick 0 is a game controller whose
// hat, left stick and buttons become the pad KeyCodes (KEY_PAD_...).
enum class JoystickLayout { HANDHELD, GAMEPAD };
#ifdef QUARRIMOX_HANDHELD
constexpr JoystickLayout DEFAULT_JOYSTICK_LAYOUT = JoystickLayout::HANDHELD;
#else
constexpr JoystickLayout DEFAULT_JOYSTICK_LAYOUT = JoystickLayout::GAMEPAD;
#endif

// The keys, buttons and pointer as the events since the last reset reported them.
struct InputReport {
    int pressed[PRESSED_CAPACITY];  // this frame's presses, in order
    int pressed_total;
    int held[HELD_CAPACITY];  // held now, in no order
    int held_total;
    int mouse_x;
    int mouse_y;
    uint32_t mouse_held_mask;
    uint32_t mouse_pressed_mask;  // pressed since the frame began
    bool focus_lost;              // since the frame began
    bool pointer_inside;
    bool button_down[JOYSTICK_BUTTONS];  // as the button events reported them
    // The game controller's directions, from each source, and the union held now.
    int hat_directions;
    int stick_x;
    int stick_y;
    int pad_directions;
    // Set by the pump when the frame timer's event arrives; the frame clears it.
    bool tick_arrived;
    // Set by the pump when the window is asked to close; never cleared. The
    // frame ends the program on it as on Alt+q.
    bool quit_requested;
};

// Everything that arrives through the media layer's event queue, the queue's
// own wake-up and the frame timer that posts its ticks to it
// (platform/event_queue.h, platform/timer.h).
struct Input {
    InputReport report = {};
    JoystickLayout joystick_layout = DEFAULT_JOYSTICK_LAYOUT;
    _SDL_Joystick* joystick = nullptr;  // joystick 0, when open
    // Written with every tick posted from outside (tests, other threads), so
    // that a waiting program wakes for it at once; -1 when none could be made.
    int wake_fd = -1;
    int pumps_spared = 0;  // pumps left out in a row while the display had no news
    bool timer_running = false;
    timespec next_tick_due = {0, 0};
    // The frame timer's ticks the pump has taken since the start, one for
    // each frame begun: the frames a browser's page sees the game run.
    unsigned ticks_taken = 0;
};

// The program's input.
extern Input input;

// The KeyCode of a key symbol under the event's modifiers (an SDLMod value).
int translate_key(int symbol, int modifiers);

// Applies every waiting event; returns when the queue is empty.
void pump_events();

// Sleeps until the frame timer's next tick falls due and posts it (a frame
// period at most, or until a tick is posted, when the timer does not run),
// so that a waiting program leaves the processor idle; what arrived
// meanwhile is then in the queue. Dialogs that wait for a key
// call it, then begin_frame_input, then pump_events. In a browser tab the
// sleep hands the thread back to the browser (platform/event_queue.h).
void wait_for_event();

// For a screen that changes only when the player acts: sleeps until input
// arrives from the display (or a tick is posted), however long that takes,
// instead of waking for every tick; the wait for the tick follows. Returns
// how many of the timer's ticks fell due meanwhile beyond the one the next
// frame takes. Returns 0 at once where the display's input cannot be waited
// for (no window system) or a game controller is open (the
// pump reads it, not the display): the frames then keep their ticks.
int wait_for_input();

// wait_for_event, then pump_events: the frame's wait for the timer's tick.
void wait_and_pump_events();

// A key pressed or let go outside the media layer (a touch button of the
// page in a browser tab): it counts like that key's event in the next pump.
void press_key(int code);
void release_key(int code);

// Forgets the keys and mouse buttons pressed since the frame began.
void begin_frame_input();

bool key_pressed(int code);
bool key_held(int code);
int pressed_count();
int first_pressed_key();  // -1 when nothing was pressed
int pressed_key(int i);   // the i-th press of the frame, in order

// True when the window lost the keyboard focus since the frame began.
bool focus_lost();

// False once the pointer has left the window, true again when it comes back
// (or moves or clicks inside it).
bool mouse_inside();

int mouse_x();
int mouse_y();
bool mouse_held(int button);     // media-layer button number 1..32
bool mouse_clicked(int button);  // pressed since the frame began

// Joystick 0, the handheld's buttons; it may be absent.
void open_joystick();
void close_joystick();
// Refreshes the buttons' state from the device before they are read.
void update_joystick();
// Whether the handheld's button b is down: from the device when one is open,
// otherwise as the button events have reported it. Always false while
// joystick 0 is read as a game controller.
bool joystick_button(int b);

// Forgets every held key, button and mouse button and the pressed list;
// for tests and for a fresh start of the program.
void reset_input();

// The code of the frame timer's tick event (an SDL_USEREVENT).
constexpr int TICK_EVENT_CODE = 1;

// Posts a tick event to the media layer's queue and wakes a program waiting
// for one (safe on any thread); what tests use in place of the timer.
void post_tick_event();

}  // namespace platform
