// The level editor: a level drawn with the mouse on the play field, a palette
// of twelve tiles, loading and saving levels of the archive, and trying the
// drawing out at once.
#pragma once

namespace level_editor {

// Sets up the editor's state once at program start: an empty drawing framed
// by BORDER, bricks selected, nothing modified.
void editor_init();

// Shows the editor with the drawing kept from the last visit and installs its
// mode handler; the top line first says that it is the kept drawing.
void enter_editor();

// The same, without the message (back from a try-out of that drawing).
void show_editor();

// The whole editor screen: the play field, the level line and the palette.
void draw_editor_screen();

// The per-frame work (messages, fill, redraws, mouse, palette keys); acts only
// while editor_handler is the installed mode handler.
void editor_frame();

// Mode handlers: editing (keys), and trying the drawing out.
void editor_handler(int x, int y);
void tryout_handler(int x, int y);

// The message of the first rule the play grid breaks, or null when it keeps
// them all.
const char* validate_level();

}  // namespace level_editor
