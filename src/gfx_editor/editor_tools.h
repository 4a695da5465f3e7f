// Choosing tools and brush shapes (with their inverted cells), and the tool
// cells' actions.
#pragma once

namespace gfx_editor {

void choose_tool(int tool);
void choose_brush_shape(int shape);

// Remembers the tool in use and chooses select, unless select is in use.
void choose_select_tool();

// Shape 0: the custom brush; its cell does not exist, so the old cell is only
// inverted back.
void use_custom_brush();

// One step back or forward through the tile's changes.
void undo();
void redo();
void clear_working_tile();
void click_tool_cell(int cell);

// Mirror, flip or rotate: the custom brush while it is in use, otherwise the tile.
void mirror_left_to_right();
void flip_top_to_bottom();
void rotate_clockwise();

}  // namespace gfx_editor
