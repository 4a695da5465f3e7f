// The level editor: a level drawn with the mouse on the play field, a palette
// of twelve tiles, loading and saving levels of the archive, and trying the
// drawing out at once.
#pragma once

#include "engine/game.h"
#include "frame/shown_game.h"

namespace level_editor {

// Sets up the editor's state once at program start: an empty drawing framed
// by BORDER, bricks selected, nothing modified, nothing to undo.
void editor_init();

// The level editor mode's enter step: shows the editor with the drawing kept
// from the last visit; the top line first says that it is the kept drawing.
void enter_editor(frame::ShownGame& shown);

// The same, without the message (back from a try-out of that drawing).
void show_editor(frame::ShownGame& shown);

// The level editor mode's steps: the per-frame drawing (messages, fill,
// redraws, mouse, palette keys), and the keys.
void editor_draw_step(frame::ShownGame& shown);
void editor_step(frame::ShownGame& shown);

// The try-out mode's step (its enter step is play's start).
void tryout_step(frame::ShownGame& shown);

// The message of the first rule the play grid breaks, or null when it keeps
// them all.
const char* validate_level(const engine::Game& game);

}  // namespace level_editor
