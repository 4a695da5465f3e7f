/*
 * Collects the screen areas a frame touched and hands them to the platform in one call. Squares
 * gather in dirty_rects until a present moves them to areas, adding status lines or replacing
 * everything by the whole screen; what the platform reports as changed is then recorded in
 * presented.
 */
#include "frame/dirty_rects.h"

#include "frame/status_lines.h"
#include "platform/draw.h"
#include "platform/present.h"
#include "platform/surface.h"

namespace frame {

DirtyRectList dirty_rects;
PresentedArea presented;

void push_dirty(int x, int y) {
    if (dirty_rects.count >= DIRTY_RECT_CAPACITY) {
        // The 65th square is dropped, which is harmless because the flag makes present_frame copy
        // the whole screen.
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

namespace {

// The squares, the status lines and the whole screen of one present.
constexpr int AREA_CAPACITY = DIRTY_RECT_CAPACITY + STATUS_LINE_COUNT;

platform::ScreenArea areas[AREA_CAPACITY];
int area_count = 0;

void add_area(int x, int y, int w, int h) { areas[area_count++] = platform::ScreenArea{x, y, w, h}; }

void add_listed_squares() {
    for (int i = 0; i < dirty_rects.count; ++i) {
        add_area(dirty_rects.rects[i].x, dirty_rects.rects[i].y, DIRTY_RECT_SIZE, DIRTY_RECT_SIZE);
    }
    dirty_rects.count = 0;
}

void add_changed_status_lines() {
    for (int n = 0; n < STATUS_LINE_COUNT; ++n) {
        StatusLine& line = status_lines[n];
        if (!line.changed) continue;
        line.changed = false;
        add_area(STATUS_LINE_X, STATUS_LINE_Y[n], STATUS_LINE_WIDTH, STATUS_LINE_HEIGHT);
    }
}

// Hands the collected areas over and notes those that changed.
void present_collected_areas() {
    presented.count = 0;
    presented.status_lines = 0;
    presented.whole_screens = 0;
    // The first `changed` entries of areas are read below as the ones that changed, so
    // present_areas has to leave them at the front.
    const int changed = platform::present_areas(areas, area_count);
    area_count = 0;
    for (int i = 0; i < changed; ++i) {
        const platform::ScreenArea& a = areas[i];
        // Areas carry no kind, so their size tells them apart; a status line must never be 24 x 24
        // or the size of the screen.
        if (a.w == platform::SCREEN_WIDTH && a.h == platform::SCREEN_HEIGHT) {
            presented.whole_screens += 1;
        } else if (a.w == STATUS_LINE_WIDTH && a.h == STATUS_LINE_HEIGHT) {
            presented.status_lines += 1;
        } else {
            presented.rects[presented.count++] = DirtyRect{a.x, a.y};
        }
    }
}

}  // namespace

// The overflow flag stays set here, so a full update already requested still happens at the next
// present_frame.
void present_dirty() {
    add_listed_squares();
    present_collected_areas();
}

void present_frame() {
    if (dirty_rects.overflow) {
        // Clearing first drops the listed squares, which the whole screen covers, and keeps the
        // next frame from copying everything again.
        clear_dirty_rects();
        add_area(0, 0, platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT);
    } else {
        add_listed_squares();
        add_changed_status_lines();
    }
    present_collected_areas();
}

}  // namespace frame
