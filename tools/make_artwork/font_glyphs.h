// The text font inside the background picture.
#pragma once
#include "make_artwork/canvas.h"

namespace artwork {

void draw_font_sheet(Picture* p);

}  // namespace artwork
