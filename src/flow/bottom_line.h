// The row under the play field (where the player line stands): short notes
// such as the volume, and PAUSED while play is paused. When a note's time is
// up the row shows what rests there: PAUSED, the player line while a level
// is played or replayed, or nothing.
#pragma once

#include "frame/shown_game.h"

namespace flow {

constexpr int BOTTOM_NOTE_FRAMES = 75;  // 1.5 seconds
constexpr int LOWER_ROW_Y = 462;        // the row below it, the last of the screen
constexpr int LOWER_ROW_CHARACTERS = 80;

// A level played or replayed, or the title menu: the screens with that row.
bool on_game_screen();

// Shows `text` centred on the row for `frames` frames.
void show_bottom_note(const char* text, int frames);

// Whether a note is on the row, still counting its frames down (a still
// screen must keep its frames going until the note is gone).
bool bottom_note_showing();

// The resting row, drawn now (a note is cut short).
void show_bottom_rest(const frame::ShownGame& shown);

// Draws `text` centred on the lower row, blanking the `width` characters
// centred there around it, and marks them for the display.
void draw_lower_row(const char* text, int width);

// Counts a note's frames down and puts the rest back after its last.
void bottom_line_step(const frame::ShownGame& shown);

}  // namespace flow
