/*
 * Paints fourteen small tool cells into the background picture and fills the upper palette entries
 * with negatives of the shared colours. The first eight cells come from character maps, the last
 * six from a geometric test of brush shapes, and a grid is drawn round them all. Every pixel goes
 * through one helper that turns a cell number and an offset into a picture position. The palette
 * step is separate and reads the shared colours, so these must be set before it runs.
 */
#include "make_artwork/tool_icons.h"

namespace artwork {

namespace {

constexpr int ICON_TILE_FIRST = 84;
constexpr int CELL = 12;
constexpr int CELL_COUNT = 14;
constexpr int ICON_SIZE = 11;  // the editor inverts 11 x 11 pixels of each cell

// Cell k lies at (12 (k mod 2), 12 (k div 2)) from the top-left of tile 84,
// the tiles standing one below the other on the editor's screen.
void put_icon_pixel(Picture* p, int cell, int x, int y, uint8_t colour) {
    // Four cells share a tile, two across and two down: cell 6 gives tile 85, column 0, lower row.
    // Nothing is clipped, so x and y must stay within 0..11.
    const int tile = ICON_TILE_FIRST + (cell / 4);
    const int px = TILE * (tile % TILES_PER_ROW) + CELL * (cell % 2) + x;
    const int py = TILE * (tile / TILES_PER_ROW) + CELL * ((cell / 2) % 2) + y;
    p->pixels[py][px] = colour;
}

void draw_icon_map(Picture* p, int cell, const char* const* rows) {
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x) {
            // Characters other than '#' and '+' leave the pixel as it was. The map arrives as a
            // bare pointer, so it must have 11 rows of at least 11 characters.
            const char c = rows[y][x];
            if (c == '#') put_icon_pixel(p, cell, x, y, WHITE);
            if (c == '+') put_icon_pixel(p, cell, x, y, GREY);
        }
    }
}

const char* const UNDO[] = {
    "...........", "...#.......", "..##.......", ".#######...", "..##....#..", "...#.....#.",
    ".........#.", ".........#.", "........#..", "...#####...", "...........",
};
const char* const LINE[] = {
    "...........", ".........#.", "........#..", ".......#...", "......#....", ".....#.....",
    "....#......", "...#.......", "..#........", ".#.........", "...........",
};
const char* const SELECT[] = {
    "...........", ".#.#.#.#.#.", "...........", ".#.......#.", "...........", ".#.......#.",
    "...........", ".#.......#.", "...........", ".#.#.#.#.#.", "...........",
};
const char* const RECTANGLE[] = {
    "...........", "...........", ".#########.", ".#########.", ".#########.", ".#########.",
    ".#########.", ".#########.", ".#########.", "...........", "...........",
};
const char* const FILL[] = {
    "...........", "....#......", "...#+#.....", "..#+++#....", ".#+++++#...", "..#+++++#..",
    "...#+++#.#.", "....#+#..#.", ".....#..###", "........###", "...........",
};
// Holds the place of cell 5, so that the two maps after it land in cells 6 and 7.
const char* const BLANK[] = {
    "...........", "...........", "...........", "...........", "...........", "...........",
    "...........", "...........", "...........", "...........", "...........",
};
const char* const BRUSH[] = {
    "...........", "........##.", ".......##..", "......##...", ".....##....", "....+#.....",
    "...+++.....", "..++++.....", ".+++.......", ".++........", "...........",
};
const char* const CLEAR_ICON[] = {
    "...........", ".#.......#.", "..#.....#..", "...#...#...", "....#.#....", ".....#.....",
    "....#.#....", "...#...#...", "..#.....#..", ".#.......#.", "...........",
};

// The built-in brush shapes as offsets from the stamped pixel.
bool in_shape(int shape, int dx, int dy) {
    const int ax = dx < 0 ? -dx : dx;
    const int ay = dy < 0 ? -dy : dy;
    switch (shape) {
        case 1: return dx == 0 && dy == 0;
        case 2: return dx >= 0 && dx <= 1 && dy >= 0 && dy <= 1;
        case 3: return ax <= 1 && ay <= 1;
        // An even width has no middle pixel, so this 4 x 4 square reaches one pixel further right
        // and down than left and up.
        case 4: return dx >= -1 && dx <= 2 && dy >= -1 && dy <= 2;
        case 5: return ax <= 2 && ay <= 2 && !(ax == 2 && ay == 2);
        // A 5 x 5 square with a three-pixel strip on each side, 25 + 12 = 37 pixels, which makes
        // it roughly round.
        case 6: return (ax <= 2 && ay <= 2) || (ax <= 1 && ay == 3) || (ay <= 1 && ax == 3);
        default: return false;
    }
}

}  // namespace

void define_inverse_colours(Picture* p) {
    for (int i = 0; i < FIRST_SET_COLOUR; ++i) {
        const uint8_t* c = &p->palette[3 * i];
        // Entries fill from 255 downwards: colour (255, 212, 70) at i gives (0, 43, 185) at 255 -
        // i.
        const uint8_t index = static_cast<uint8_t>(255 - i);
        p->palette[3 * index] = static_cast<uint8_t>(255 - c[0]);
        p->palette[3 * index + 1] = static_cast<uint8_t>(255 - c[1]);
        p->palette[3 * index + 2] = static_cast<uint8_t>(255 - c[2]);
    }
}

void draw_tool_icons(Picture* p) {
    // The order here is the cell order, and the loop's 8 must match the number of maps.
    const char* const* const maps[] = {UNDO, LINE, SELECT, RECTANGLE, FILL, BLANK, BRUSH, CLEAR_ICON};
    for (int cell = 0; cell < 8; ++cell) draw_icon_map(p, cell, maps[cell]);
    for (int shape = 1; shape <= 6; ++shape) {
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                // Shapes 1..6 go to cells 8..13. Centred on (5, 5), offsets of up to 3 stay within
                // 2..8, inside the icon.
                if (in_shape(shape, dx, dy)) put_icon_pixel(p, 7 + shape, 5 + dx, 5 + dy, WHITE);
            }
        }
    }
    // A thin grid between the cells.
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        for (int i = 0; i < CELL; ++i) {
            // Column 11 and row 11 lie just outside the 11 x 11 icon, so the grid covers no icon
            // pixel and is not inverted with it.
            put_icon_pixel(p, cell, ICON_SIZE, i, GREY_DEEP);
            put_icon_pixel(p, cell, i, ICON_SIZE, GREY_DEEP);
        }
    }
}

}  // namespace artwork
