// The names the player sees for KeyCodes: "UP", "HOME", "A", "ALT-X",
// "PAD BUTTON 3". Every name is drawable with the game's font.
#pragma once

namespace platform {

constexpr int KEY_NAME_BYTES = 24;

// Writes the name of `code` into `out` (KEY_NAME_BYTES bytes).
void key_name(int code, char* out);

}  // namespace platform
