// The current player's name and its file "player.nam" in the user directory.
#pragma once

namespace archive {

constexpr int PLAYER_NAME_BYTES = 16;  // 15 characters and a terminating zero

extern char player_name[PLAYER_NAME_BYTES];

// USER (its first 15 characters) or "anonymous", then whatever "player.nam"
// holds over the start of it. The last byte always stays zero. A name file
// that is not a regular file is not read.
void load_player_name();

// Writes the 16 bytes of the name to "player.nam" (0600), replacing the file
// whole. False when it could not be written (logged); the name then lasts
// for this run.
bool save_player_name();

}  // namespace archive
