/*
 * Keeps the installed mode table and the id that picks its row; until a table is installed, an
 * empty mode with null steps stands in.
 */
#include "frame/mode.h"

namespace frame {

namespace {

constexpr Mode NO_MODE = {};

const Mode* mode_table = nullptr;
ModeId current = MODE_NONE;

}  // namespace

void install_mode_table(const Mode* table) { mode_table = table; }

void set_mode(ModeId id) { current = id; }

void switch_mode(ShownGame& shown, ModeId id) {
    // Set before the enter step runs, so a switch made inside that step is the one that lasts.
    current = id;
    const Mode& mode = current_mode();
    if (mode.enter != nullptr) mode.enter(shown);
}

ModeId current_mode_id() { return current; }

const Mode& current_mode() { return mode_table != nullptr ? mode_table[current] : NO_MODE; }

}  // namespace frame
