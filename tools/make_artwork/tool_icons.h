// The graphics editor's fourteen 12 x 12 tool cells in background tiles 84..87.
#pragma once
#include "make_artwork/canvas.h"

namespace artwork {

void draw_tool_icons(Picture* p);

// Every set defines entries 255 - i as the inverse of its shared colours i, so
// that a tool cell the editor shows inverted (index 255 - i) stays readable.
void define_inverse_colours(Picture* p);

}  // namespace artwork
