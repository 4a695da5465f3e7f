/*
 * Keeps the installed mode table and the current mode's id in the shared state and looks rows up
 * by that id.
 */
#include "frame/mode.h"
#include "frame/frame_state.h"

namespace frame {

namespace {

constexpr Mode NO_MODE = {};

}  // namespace

void install_mode_table(const Mode* table) { state.mode_table = table; }

void set_mode(ModeId id) { state.current_mode = id; }

void switch_mode(ShownGame& shown, ModeId id) {
    // Set before the enter step runs, so a switch made inside that step stands.
    state.current_mode = id;
    const Mode& mode = current_mode();
    if (mode.enter != nullptr) mode.enter(shown);
}

ModeId current_mode_id() { return state.current_mode; }

const Mode& current_mode() { return state.mode_table != nullptr ? state.mode_table[state.current_mode] : NO_MODE; }

}  // namespace frame
