// The two key tables: media-layer key symbols (and joystick button numbers)
// to KeyCodes, searched from the first row. The first row with a symbol wins.
#pragma once

#include "files/key_codes.h"

namespace platform {

// The key codes themselves live at the bottom, where the configuration
// reads them too; platform::KEY_... names them here as everywhere.
using namespace keycode;

struct KeyRow {
    int symbol;
    int code;
};

// The KeyCode of the first row with `symbol`, or -1.
int lookup_unshifted(int symbol);
int lookup_shifted(int symbol);

}  // namespace platform
