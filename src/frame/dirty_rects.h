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

extern DirtyRectList dirty_rects;

// What reached the display since the frame's present step began: the squares
// in the order they were copied, the status lines, and whole-screen copies.
struct PresentedArea {
    DirtyRect rects[DIRTY_RECT_CAPACITY];
    int count;
    int status_lines;
    int whole_screens;
};

extern PresentedArea presented;

// Appends the square at (x, y); a full list sets the overflow flag instead.
void push_dirty(int x, int y);
void request_full_update();
void clear_dirty_rects();

// Copies the listed squares to the display in list order and empties the
// list; the status lines and the overflow case are the frame's business.
void present_dirty();

// Draws a tile over the level-grid cell (28 columns) and marks its square dirty.
void draw_cell_tile(int cell, int tile);

}  // namespace frame
