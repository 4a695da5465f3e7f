// What a new attempt at a level shows and ignores until the digger's first
// move: the line of keys under the play field for a player new to the game,
// and the move keys still held from before a death, which move nothing until
// they are let go and pressed again.
#pragma once

#include "frame/shown_game.h"

namespace flow {

constexpr int KEY_LINE_BYTES = 96;

// The move keys and buttons held now are held over: they give the digger no
// action until let go or pressed again.
void hold_over_moves();

// Whether `code` is held and not held over. A held-over key that has been
// let go, or is pressed again this frame, counts from then on.
bool fresh_key_held(int code);

// A person's attempt at the shown level begins (in play, not the level
// editor's try-out): the key line is due while the player is new to the
// game (has passed no level) and, on level 1, until level 1 is passed.
void begin_attempt(const frame::ShownGame& shown);

// Each frame of play: the key line is drawn once the attempt is on screen
// and taken away with the first move; held-over keys let go are forgotten.
void attempt_start_step(const frame::ShownGame& shown);

// The key line with the player's own keys: move, dig, pause and restart.
void format_key_line(char* out, int size);

}  // namespace flow
