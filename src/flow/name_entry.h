// Editing a short text on the bottom line of the screen (the player's name).
#pragma once

namespace flow {

constexpr int ENTRY_LINE_Y = 468;
constexpr int ENTRY_LINE_BYTES = 80;  // the prompt and the text being edited

// Edits the text in `field` (of `size` bytes, so at most size - 1 characters)
// after `prompt`. Return accepts and keeps the new text; Escape cancels and
// leaves the field as it was. Every key typed is taken, in order, however
// fast; only characters the font can draw are added, and a full text says
// FULL after the cursor.
void text_entry(char* field, int size, const char* prompt);

}  // namespace flow
