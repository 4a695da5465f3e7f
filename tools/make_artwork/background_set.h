// The background artwork set ("redbrick.lbm"): level tiles, shadows, the
// flashing-object sparkle, the pointer, the hole frames, the font, the play
// field's frame, the bonus item and the graphics editor's tool icons.
#pragma once
#include "make_artwork/canvas.h"

namespace artwork {

void draw_background_set(Picture* p);

}  // namespace artwork
