// Drawing primitives on the screen surface. Nothing clips: callers keep every
// shape inside the screen.
#pragma once

namespace platform {

// Copies bank tile `tile` to (x, y), leaving the pixels under colour 0 alone.
void draw_tile(int x, int y, int tile);

}  // namespace platform
