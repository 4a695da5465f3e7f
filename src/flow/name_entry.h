// Editing a short text on the bottom line of the screen (the player's name),
// as a mode: the frame loop hands it each frame's keys.
#pragma once

#include "frame/shown_game.h"

namespace flow {

constexpr int ENTRY_LINE_Y = 468;
constexpr int ENTRY_LINE_BYTES = 80;  // the prompt and the text being edited

// What runs once the entry ends: accepted (Return) or cancelled (Escape).
using EntryDone = void (*)(frame::ShownGame& shown, bool accepted);

// Starts editing the text in `field` (of `size` bytes, so at most size - 1
// characters) after `prompt`, and draws the line. The caller sets the name
// entry mode. Return accepts and keeps the new text; Escape cancels and
// leaves the field as it was; either way the line is wiped and `done` runs.
// Every key typed is taken, in order, however fast; only characters the font
// can draw are added, and a full text says FULL after the cursor.
void start_text_entry(char* field, int size, const char* prompt, EntryDone done);

// The name entry mode's step: this frame's keys.
void text_entry_step(frame::ShownGame& shown);

}  // namespace flow
