/*
 * Finds the first listed rectangle holding the point, edges included, else REGION_NONE.
 */
#include "gfx_editor/editor_layout.h"

namespace gfx_editor {

int region_at(int x, int y) {
    for (const HitRect& r : HIT_RECTS) {
        if (x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1) return r.region;
    }
    return REGION_NONE;
}

}  // namespace gfx_editor
