// The graphics editor: a mode in which the 96 tiles of each artwork set are
// repainted with the mouse, written back with Shift+S, and handed to the game
// on Escape.
#pragma once
#include <cstdint>

namespace gfx_editor {

// The state a fresh program starts with: set 0, tile 0, left colour 1, right
// colour 0, the brush tool with shape 1 and an empty custom brush.
void init_graphics_editor();

// Called by attract mode or the title menu once graphics_editor_mode is the
// mode handler.
void enter_graphics_editor();

// The mode handler: Escape, Shift+S and the set switches Alt-1..Alt-4.
void graphics_editor_mode(int x, int y);

// The frame tick's step for the editor: pointer, drawing and most keys. Does
// nothing unless graphics_editor_mode is the mode handler.
void graphics_editor_frame();

// Draws the whole editor screen for the current set.
void redraw_graphics_editor();

// Makes `colour` the left colour, with its palette frame, slider markers and
// colour box.
void set_left_colour(int colour);

// Brings the enlarged view up to `source` block by block, then copies it to
// the current tile's place in the chooser.
void show_tile(const uint8_t* source);

}  // namespace gfx_editor
