/*
 * Gathers the squares touched during a frame and turns them, together with the changed status
 * lines, into one batch for platform::present_areas. Squares pile up in state.dirty_rects until a
 * present consumes them; one square too many, or a request for a full update, sets a flag that
 * makes present_frame send the whole screen instead. Each present then rewrites state.presented
 * from the areas reported as changed.
 */
#include "frame/dirty_rects.h"

#include "frame/frame_state.h"
#include "frame/status_lines.h"
#include "platform/draw.h"
#include "platform/present.h"
#include "platform/surface.h"

namespace frame {

void push_dirty(int x, int y) {
    if (state.dirty_rects.count >= DIRTY_RECT_CAPACITY) {
        state.dirty_rects.overflow = true;
        return;
    }
    state.dirty_rects.rects[state.dirty_rects.count++] = DirtyRect{x, y};
}

void request_full_update() { state.dirty_rects.overflow = true; }

void clear_dirty_rects() {
    state.dirty_rects.count = 0;
    state.dirty_rects.overflow = false;
}

namespace {

// The squares, the status lines and the whole screen of one present.
constexpr int AREA_CAPACITY = DIRTY_RECT_CAPACITY + STATUS_LINE_COUNT;

// The areas of one present, collected.
struct AreaList {
    platform::ScreenArea areas[AREA_CAPACITY];
    int count = 0;
};

void add_area(AreaList& list, int x, int y, int w, int h) {
    list.areas[list.count++] = platform::ScreenArea{x, y, w, h};
}

void add_listed_squares(AreaList& list) {
    for (int i = 0; i < state.dirty_rects.count; ++i) {
        add_area(list, state.dirty_rects.rects[i].x, state.dirty_rects.rects[i].y, DIRTY_RECT_SIZE, DIRTY_RECT_SIZE);
    }
    // The overflow flag is left alone, so after present_dirty a pending full update still waits
    // for the next present_frame.
    state.dirty_rects.count = 0;
}

void add_changed_status_lines(AreaList& list) {
    for (int n = 0; n < STATUS_LINE_COUNT; ++n) {
        StatusLine& line = state.status_lines[n];
        if (!line.changed) continue;
        line.changed = false;
        add_area(list, STATUS_LINE_X, STATUS_LINE_Y[n], STATUS_LINE_WIDTH, STATUS_LINE_HEIGHT);
    }
}

// Hands the collected areas over and notes those that changed.
void present_collected_areas(AreaList& list) {
    state.presented.count = 0;
    state.presented.status_lines = 0;
    state.presented.whole_screens = 0;
    const int changed = platform::present_areas(list.areas, list.count);
    // Resets only the counter: the loop below still reads the entries, taking the first `changed`
    // of them as the areas that reached the display.
    list.count = 0;
    for (int i = 0; i < changed; ++i) {
        const platform::ScreenArea& a = list.areas[i];
        // An area carries no kind, so its size tells it; whatever is neither screen-sized nor
        // status-line-sized counts as a square.
        if (a.w == platform::SCREEN_WIDTH && a.h == platform::SCREEN_HEIGHT) {
            state.presented.whole_screens += 1;
        } else if (a.w == STATUS_LINE_WIDTH && a.h == STATUS_LINE_HEIGHT) {
            state.presented.status_lines += 1;
        } else {
            state.presented.rects[state.presented.count++] = DirtyRect{a.x, a.y};
        }
    }
}

}  // namespace

void present_dirty() {
    AreaList list;
    add_listed_squares(list);
    present_collected_areas(list);
}

void present_frame() {
    AreaList list;
    if (state.dirty_rects.overflow) {
        // The whole screen covers the listed squares, so they can be dropped. The status lines
        // keep their changed flags and are queued again by the next present without overflow.
        clear_dirty_rects();
        add_area(list, 0, 0, platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT);
    } else {
        add_listed_squares(list);
        add_changed_status_lines(list);
    }
    present_collected_areas(list);
}

}  // namespace frame
