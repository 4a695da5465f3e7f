// The pieces of the editor screen that its steps redraw one at a time.
#pragma once
#include <cstdint>

namespace gfx_editor {

// Tile t of a set's picture into or out of a 24 x 24 buffer. A set without a
// picture reads as all 0 and takes no writes.
void read_picture_tile(int set, int tile, uint8_t* out);
void write_picture_tile(int set, int tile, const uint8_t* in);

// Updates the enlarged view from `source` against view_shadow; true when a
// block was drawn (the whole screen is then requested).
bool update_view(const uint8_t* source);

void draw_chooser_tiles();
void frame_chooser_tile(int tile, int colour);
void frame_palette_cell(int colour_index, int colour);
void draw_slider_markers(int colour_index, int colour);
void draw_colour_box();
void invert_tool_cell(int cell);

// The top line with a note after the set's file name, such as the outcome of
// a save; it lasts until the screen is next redrawn.
void show_caption_note(const char* note);

// The pair of numbers at the top; 99 and above show blanks.
void draw_coordinates(int first, int second);

// The top line: the set and its file, or a question in its place.
void draw_caption();
void draw_caption_text(const char* text);

// The name of tool cell `cell` under the tool buttons; -1 blanks it.
void draw_tool_hint(int cell);

}  // namespace gfx_editor
