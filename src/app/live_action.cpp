/*
 * Turns whatever input is held into one engine action per call. install_live_action stores
 * live_action as the shown game's action_source, and each call refreshes the joystick before
 * scanning two tables from top to bottom. The first held entry ends the search, so table order is
 * the priority.
 */
#include "app/live_action.h"

#include "engine/actor.h"
#include "app/frame_tick.h"
#include "files/config.h"
#include "flow/attempt_start.h"
#include "platform/input.h"
#include "platform/sound.h"

namespace app {

namespace {

constexpr int BUTTON_VOLUME_UP = 16;
constexpr int BUTTON_VOLUME_DOWN = 17;

struct ButtonAction {
    int button;
    int action;
};

// In priority order: digging wins over moving, as on the device.
constexpr ButtonAction BUTTON_ACTIONS[] = {
    {10, engine::ACTION_DIG_LEFT}, {11, engine::ACTION_DIG_RIGHT}, {0, engine::ACTION_UP},
    {4, engine::ACTION_DOWN},      {2, engine::ACTION_LEFT},       {6, engine::ACTION_RIGHT},
};

// Holds addresses inside files::settings, not key codes, so a binding changed while the program
// runs counts from the next call.
struct KeyAction {
    const int* key;
    const int* pad;  // the game controller's binding for the same action
    int action;
};

// The same priority for the configured keys and controller bindings.
const KeyAction KEY_ACTIONS[] = {
    {&files::settings.digleftkey, &files::settings.paddigleft, engine::ACTION_DIG_LEFT},
    {&files::settings.digrightkey, &files::settings.paddigright, engine::ACTION_DIG_RIGHT},
    {&files::settings.upkey, &files::settings.padup, engine::ACTION_UP},
    {&files::settings.downkey, &files::settings.paddown, engine::ACTION_DOWN},
    {&files::settings.leftkey, &files::settings.padleft, engine::ACTION_LEFT},
    {&files::settings.rightkey, &files::settings.padright, engine::ACTION_RIGHT},
};

}  // namespace

int live_action() {
    platform::update_joystick();
    // The volume buttons do not return, so a move or dig held with them still counts in the same
    // call.
    if (platform::joystick_button(BUTTON_VOLUME_UP)) platform::change_volume(platform::VOLUME_STEP);
    if (platform::joystick_button(BUTTON_VOLUME_DOWN)) platform::change_volume(-platform::VOLUME_STEP);
    // This table is finished before any key is looked at: button 2 held together with the dig-left
    // key gives ACTION_LEFT.
    for (const ButtonAction& b : BUTTON_ACTIONS) {
        if (platform::joystick_button(b.button)) return b.action;
    }
    for (const KeyAction& k : KEY_ACTIONS) {
        if (flow::fresh_key_held(*k.key) || flow::fresh_key_held(*k.pad)) return k.action;
    }
    return engine::ACTION_NONE;
}

void install_live_action() { shown_game().action_source = live_action; }

}  // namespace app
