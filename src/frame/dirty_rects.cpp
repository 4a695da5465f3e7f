#include "frame/dirty_rects.h"

#include "platform/draw.h"
#include "platform/video.h"

namespace frame {

DirtyRectList dirty_rects;
PresentedArea presented;

void push_dirty(int x, int y) {
    if (dirty_rects.count >= DIRTY_RECT_CAPACITY) {
        dirty_rects.overflow = true;
        return;
    }
    dirty_rects.rects[dirty_rects.count++] = DirtyRect{x, y};
}

void request_full_update() { dirty_rects.overflow = true; }

void clear_dirty_rects() {
    dirty_rects.count = 0;
    dirty_rects.overflow = false;
}

void present_dirty() {
    for (int i = 0; i < dirty_rects.count; ++i) {
        const DirtyRect r = dirty_rects.rects[i];
        platform::update_cell(r.x, r.y);
        if (presented.count < DIRTY_RECT_CAPACITY) presented.rects[presented.count++] = r;
    }
    dirty_rects.count = 0;
}

void draw_cell_tile(int cell, int tile) {
    const int x = (cell % 28) * 24 - 16;
    const int y = (cell / 28) * 24 + 36;
    push_dirty(x, y);
    platform::draw_tile(x, y, tile);
}

}  // namespace frame
