// The list of 24 x 24 screen squares that the frame copies to the display.
#pragma once

namespace frame {

constexpr int DIRTY_RECT_CAPACITY = 64;
constexpr int DIRTY_RECT_SIZE = 24;

struct DirtyRect {
    int x;
    int y;
};

struct DirtyRectList {
    DirtyRect rects[DIRTY_RECT_CAPACITY];
    int count;
    bool overflow;  // copy the whole screen instead of the list
};

// What reached the display in the last present: the squares that changed, in
// list order, the status lines that changed, and whole-screen copies that
// changed anything. A frame that changed nothing presents nothing.
struct PresentedArea {
    DirtyRect rects[DIRTY_RECT_CAPACITY];
    int count;
    int status_lines;
    int whole_screens;
};

// Appends the square at (x, y); a full list sets the overflow flag instead.
void push_dirty(int x, int y);
void request_full_update();
void clear_dirty_rects();

// Copies the listed squares that changed to the display in one update and
// empties the list, without the status lines or the overflow case.
void present_dirty();

// The frame's present: the whole screen when the list overflowed, otherwise
// the listed squares and the status lines whose characters changed; of these
// only what differs from the display reaches it.
void present_frame();

}  // namespace frame
