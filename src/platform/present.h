// Presenting: the screen's pixels reach the display only here, and only
// where they differ from what the display shows.
#pragma once

namespace platform {

struct ScreenArea {
    int x;
    int y;
    int w;
    int h;
};

// Compares each area of the screen with the display, copies the rows that
// differ and hands the media layer just those rows, all in one update, which
// it shows at once. An area that shows no change is dropped from `areas`,
// which keeps the others in order; the result is how many are left. Nothing
// at all reaches the media layer when nothing changed. Without a video mode
// nothing is presented.
int present_areas(ScreenArea* areas, int count);

// present_areas on the whole screen, on one rectangle, on one 24 x 24 square.
void update_screen();
void update_rect(int x, int y, int w, int h);
void update_cell(int x, int y);

// Shows the display's picture once more, unchanged (the window was uncovered).
void refresh_display();

// How many updates have reached the media layer since the program started.
int display_updates();

}  // namespace platform
