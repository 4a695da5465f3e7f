// The graphics editor: a mode in which the 96 tiles of each artwork set are
// repainted with the mouse, written back with Shift+S, and handed to the game
// on Escape.
#pragma once
#include <cstdint>

#include "frame/shown_game.h"

namespace gfx_editor {

// The state a fresh program starts with: set 0, tile 0, left colour 1, right
// colour 0, the brush tool with shape 1 and an empty custom brush.
void init_graphics_editor();

// The graphics editor mode's enter step.
void enter_graphics_editor(frame::ShownGame& shown);

// The mode's step after the display is updated: Escape, Shift+S and the set
// switches Alt-1..Alt-4.
void graphics_editor_step(frame::ShownGame& shown);

// The mode's drawing step, each frame before the display is updated:
// pointer, drawing and most keys.
void graphics_editor_draw_step(frame::ShownGame& shown);

// Draws the whole editor screen for the current set.
void redraw_graphics_editor();

// Makes `colour` the left colour, with its palette frame, slider markers and
// colour box.
void set_left_colour(int colour);

// Brings the enlarged view up to `source` block by block, then copies it to
// the current tile's place in the chooser.
void show_tile(const uint8_t* source);

}  // namespace gfx_editor
