// The current player's name and its file "player.nam" in the user directory.
#pragma once

namespace archive {

constexpr int PLAYER_NAME_BYTES = 16;  // 15 characters and a terminating zero

extern char player_name[PLAYER_NAME_BYTES];

// USER (its first 15 characters) or "anonymous", then whatever "player.nam"
// holds over the start of it. The last byte always stays zero.
void load_player_name();

// Writes the 16 bytes of the name to "player.nam" (0600); a file that cannot
// be written is skipped silently.
void save_player_name();

}  // namespace archive
