/*
 * Exercises the tile drawing tools on in-memory tiles of 24 x 24 one-byte pixels: brush stamps and
 * lines, rectangles, flood fill, inverted preview marks, and the transforms of tiles and custom
 * brushes. The usual path is to build a tile, run a tool on its raw pixels, turn the difference
 * from the untouched tile into a set of points, and compare that with an expected set. Comparing
 * whole sets catches stray pixels as well as missed ones. The tests share no mutable state, so
 * their order does not matter.
 */
#include "gfx_editor/drawing_tools.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

using namespace gfx_editor;

namespace {

using Tile = std::array<uint8_t, TILE_PIXELS>;
using Points = std::set<std::pair<int, int>>;  // (column, row)

// Must differ from the colours the tests paint with: changed() cannot see a pixel that is
// overwritten with its own value.
constexpr uint8_t BACKGROUND = 200;

Tile blank(uint8_t colour = BACKGROUND) {
    Tile t;
    t.fill(colour);
    return t;
}

// A tile whose every pixel differs from its neighbours'.
Tile numbered() {
    Tile t;
    // 7 is odd, so two pixels hold the same byte only if their indexes differ by a multiple of
    // 256, which is 10 rows and 16 columns. A pixel moved to a wrong place nearby therefore shows
    // up.
    for (int i = 0; i < TILE_PIXELS; ++i) t[i] = uint8_t(i * 7 + 3);
    return t;
}

// Compares values, not writes: a pixel painted in the colour it already had, or inverted twice, is
// not in the result.
Points changed(const Tile& before, const Tile& after) {
    Points p;
    for (int i = 0; i < TILE_PIXELS; ++i)
        if (before[i] != after[i]) p.insert({i % TILE_SIZE, i / TILE_SIZE});
    return p;
}

// Both corners are included, so (4, 4) to (7, 7) gives 16 points. The corners must be in ascending
// order; otherwise the set is empty.
Points rectangle(int c0, int r0, int c1, int r1) {
    Points p;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) p.insert({c, r});
    return p;
}

// The braces zero the remaining fields, so the custom brush starts with size 0. The two button
// colours differ so that a test can tell which one was used.
DrawingState state_with_shape(int shape) {
    DrawingState s{};
    s.left_colour = 1;
    s.right_colour = 2;
    s.brush_shape = shape;
    return s;
}

// Takes column before row and checks no bounds, so callers must test the range first.
uint8_t at(const Tile& t, int c, int r) { return t[TILE_SIZE * r + c]; }

TEST(BrushShapes, PixelCountsAndColourByButton) {
    // Shapes are numbered from 1; the entry at index 0 is a filler.
    const int counts[] = {0, 1, 4, 9, 16, 21, 37};
    for (int shape = 1; shape <= 6; ++shape) {
        const DrawingState s = state_with_shape(shape);
        Tile t = blank();
        // At (12, 12) even the largest shape, which spans 9 to 15, stays clear of the edges, so
        // clipping cannot lower the counts.
        stamp_brush(s, t.data(), 12, 12, BUTTON_LEFT);
        const Points p = changed(blank(), t);
        EXPECT_EQ(counts[shape], int(p.size())) << "shape " << shape;
        for (const auto& [c, r] : p) EXPECT_EQ(1, at(t, c, r));
        // Stamps over the first result without blanking the tile, so the pixels found above have
        // to turn from 1 to 2.
        stamp_brush(s, t.data(), 12, 12, BUTTON_LEFT | BUTTON_RIGHT);
        for (const auto& [c, r] : p) EXPECT_EQ(2, at(t, c, r)) << "right button wins";
    }
}

TEST(BrushShapes, ShapeThreeClipsAtTheCornerAndShapeSixHasItsBars) {
    Tile t = blank();
    // The 3 x 3 shape is centred on the stamped pixel and would cover -1 to 1 both ways; the 2 x 2
    // part inside the tile remains.
    stamp_brush(state_with_shape(3), t.data(), 0, 0, BUTTON_LEFT);
    EXPECT_EQ((Points{{0, 0}, {1, 0}, {0, 1}, {1, 1}}), changed(blank(), t));

    t = blank();
    stamp_brush(state_with_shape(6), t.data(), 12, 12, BUTTON_LEFT);
    Points expected = rectangle(10, 10, 14, 14);
    for (const Points& bar : {rectangle(9, 11, 9, 13), rectangle(15, 11, 15, 13), rectangle(11, 9, 13, 9),
                              rectangle(11, 15, 13, 15)})
        expected.insert(bar.begin(), bar.end());
    // Checks the expected set itself: 25 pixels of the square plus four bars of 3. An overlap
    // between them would make it smaller.
    EXPECT_EQ(37u, expected.size());
    EXPECT_EQ(expected, changed(blank(), t));

    // Shape 2 grows right and down from the stamped pixel; 4 likewise reaches +2.
    t = blank();
    stamp_brush(state_with_shape(2), t.data(), 23, 23, BUTTON_LEFT);
    EXPECT_EQ((Points{{23, 23}}), changed(blank(), t));
    t = blank();
    stamp_brush(state_with_shape(4), t.data(), 5, 5, BUTTON_LEFT);
    EXPECT_EQ(rectangle(4, 4, 7, 7), changed(blank(), t));
}

TEST(CustomBrush, CaptureSizeAndHandle) {
    const Tile source = numbered();
    CustomBrush b{};
    // Equal corners still capture one pixel, because both corners belong to the area. The handle
    // is half the size rounded down, here 1 / 2 = 0.
    capture_brush(&b, source.data(), 7, 9, 7, 9, 5);
    EXPECT_EQ(1, b.width);
    EXPECT_EQ(1, b.height);
    EXPECT_EQ(0, b.handle_x);
    EXPECT_EQ(0, b.handle_y);
    EXPECT_EQ(at(source, 7, 9), b.pixels[0]);

    // Columns 2 to 6 and rows 2 to 5 give the size, and 5 / 2 and 4 / 2 both give 2 for the
    // handle. The captured rows are packed one after another, so the stride is the brush width and
    // not a fixed maximum.
    capture_brush(&b, source.data(), 6, 5, 2, 2, 5);  // corners in any order: 5 x 4
    EXPECT_EQ(5, b.width);
    EXPECT_EQ(4, b.height);
    EXPECT_EQ(2, b.handle_x);
    EXPECT_EQ(2, b.handle_y);
    EXPECT_EQ(5, b.transparent_colour);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j) EXPECT_EQ(at(source, 2 + j, 2 + i), b.pixels[5 * i + j]);
}

TEST(CustomBrush, TransparentPixelsNeverDrawAndTheRightButtonPaintsTheSilhouette) {
    DrawingState s = state_with_shape(CUSTOM_BRUSH_SHAPE);
    s.right_colour = 9;
    // A 3 x 2 brush: 4 0 4 / 0 6 0, transparent colour 0, handle (1, 1).
    const uint8_t pixels[] = {4, 0, 4, 0, 6, 0};
    std::memcpy(s.custom_brush.pixels, pixels, sizeof pixels);
    s.custom_brush.width = 3;
    s.custom_brush.height = 2;
    s.custom_brush.handle_x = 1;
    s.custom_brush.handle_y = 1;
    s.custom_brush.transparent_colour = 0;

    Tile t = blank();
    // Brush pixel (x, y) lands at (10 + x - 1, 10 + y - 1), since the handle is what sits on the
    // stamped position. The 6 at (1, 1) therefore goes to (10, 10).
    stamp_brush(s, t.data(), 10, 10, BUTTON_LEFT);
    EXPECT_EQ((Points{{9, 9}, {11, 9}, {10, 10}}), changed(blank(), t));
    EXPECT_EQ(4, at(t, 9, 9));
    EXPECT_EQ(6, at(t, 10, 10));

    t = blank();
    // The same three pixels are expected as with the left button, but in right_colour instead of
    // the brush's own 4 and 6.
    stamp_brush(s, t.data(), 10, 10, BUTTON_RIGHT);
    EXPECT_EQ((Points{{9, 9}, {11, 9}, {10, 10}}), changed(blank(), t));
    EXPECT_EQ(9, at(t, 9, 9));
    EXPECT_EQ(9, at(t, 10, 10));

    t = blank();
    stamp_brush(s, t.data(), 0, 0, BUTTON_LEFT);  // only the bottom middle lands inside
    EXPECT_EQ((Points{{0, 0}}), changed(blank(), t));

    // The pixels and the handle stay in place, so it is the zero size alone that has to prevent
    // drawing.
    s.custom_brush.width = 0;
    s.custom_brush.height = 0;
    for (int buttons : {BUTTON_LEFT, BUTTON_RIGHT}) {
        t = blank();
        stamp_brush(s, t.data(), 10, 10, buttons);
        draw_brush_line(s, t.data(), 0, 0, 23, 23, buttons);
        EXPECT_EQ(blank(), t) << "an empty brush draws nothing";
    }
}

TEST(BrushLine, ExactStepping) {
    struct Case {
        int x0, y0, x1, y1;
        // A set, so it records which pixels are covered but neither their order nor repeated
        // stamps.
        Points covered;
    };
    // In the last case columns 24 to 26 are off the tile. Without clipping, column 24 of row 22
    // would be index 22 * 24 + 24 = 552, which is column 0 of row 23.
    const Case cases[] = {
        {0, 0, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},  // the side step is taken when the error is 0
        {2, 1, 0, 0, {{2, 1}, {1, 0}, {0, 0}}},  // and so the reverse line differs
        {5, 5, 5, 5, {{5, 5}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {20, 3, 16, 3, rectangle(16, 3, 20, 3)},
        {22, 22, 26, 22, {{22, 22}, {23, 22}}},  // stamps off the tile leave it alone
    };
    // Shape 1 covers one pixel, so the changed pixels are exactly the path of the line.
    const DrawingState s = state_with_shape(1);
    for (const Case& c : cases) {
        Tile t = blank();
        draw_brush_line(s, t.data(), c.x0, c.y0, c.x1, c.y1, BUTTON_LEFT);
        EXPECT_EQ(c.covered, changed(blank(), t)) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    }
}

TEST(FillRectangle, CornersInAnyOrder) {
    Tile t = blank();
    fill_rectangle(t.data(), 3, 4, 1, 9, 7);
    EXPECT_EQ(rectangle(1, 4, 3, 9), changed(blank(), t));
    EXPECT_EQ(7, at(t, 2, 6));
    // The tile still holds the rectangle of 7s, so clearing has to replace painted and unpainted
    // pixels alike.
    clear_tile(t.data(), 3);
    EXPECT_EQ(blank(3), t);
}

TEST(FloodFill, SameColourChangesNothingAndDiagonalsAreNotNeighbours) {
    Tile t = blank();
    // The return value is the largest number of positions that were waiting at once; it is 0 here
    // because the fill ends before it queues anything.
    EXPECT_EQ(0, flood_fill(t.data(), 4, 4, BACKGROUND));
    EXPECT_EQ(blank(), t);

    // A diagonal line of 1s splits the tile; the fill stays on its side.
    for (int i = 0; i < TILE_SIZE; ++i) t[TILE_SIZE * i + i] = 1;
    const Tile before = t;
    // Starts at column 0, row 5, below the diagonal. If diagonal pixels counted as neighbours, the
    // fill would slip from (4, 5) to (5, 4), between the 1s at (4, 4) and (5, 5).
    flood_fill(t.data(), 0, 5, 8);
    Points below;
    for (int r = 0; r < TILE_SIZE; ++r)
        for (int c = 0; c < r; ++c) below.insert({c, r});
    EXPECT_EQ(below, changed(before, t));
}

TEST(FloodFill, EmptyTileFromEveryPixel) {
    int largest = 0;
    for (int start = 0; start < TILE_PIXELS; ++start) {
        Tile t = blank(0);
        const int peak = flood_fill(t.data(), start % TILE_SIZE, start / TILE_SIZE, 4);
        ASSERT_EQ(blank(4), t) << start;
        largest = std::max(largest, peak);
    }
    // Pins the peak over all starting pixels. An open tile thus stays under the 63 positions that
    // the next test has to exceed.
    EXPECT_EQ(47, largest);
}

// A pattern found by search whose fill keeps more than 63 positions waiting at
// once: a small ring queue would lose some and leave part of the area unfilled.
TEST(FloodFill, CrowdedPatternIsFilledCompletely) {
    const char* rows[TILE_SIZE] = {
        "....##.##.##......#.###.", "###...#.#.......#.#.####", ".#.###..........#.#.#...",
        "#.##..##.....#....#.###.", "###.#.#.....#......#....", ".###...#...#..#..#...###",
        "....#......##...........", ".###.#.#.#.#..#.#..#...#", "###...#..#..#.#.#.....##",
        ".#.......##..#..#....#..", "..#..###.#......#.......", "......####....######.#.#",
        "#...#.................#.", "##...#.#.##..###.#.##...", "..#.##..#.#..#..#.#.....",
        "##.........#.#.....#....", ".#..#.#....#..##.##.#..#", "#.##.......#.........##.",
        "#.##.......#.#.##.#.##..", "##..##.......##.....#...", "##..#.#..#............##",
        "###.#.##....#.#.....##.#", "..####.#.......#.####..#", "#...##.#..#.#.....##.##.",
    };
    Tile t;
    for (int r = 0; r < TILE_SIZE; ++r)
        for (int c = 0; c < TILE_SIZE; ++c) t[TILE_SIZE * r + c] = rows[r][c] == '#' ? 9 : 0;
    const Tile before = t;

    // What the fill must reach, found independently.
    Points reachable{{12, 12}};
    std::vector<std::pair<int, int>> stack{{12, 12}};
    // Each pixel enters reachable before it is pushed, so none is pushed twice and the loop ends.
    while (!stack.empty()) {
        const auto [c, r] = stack.back();
        stack.pop_back();
        const std::pair<int, int> next[] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
        // The range tests must come before at(), which would otherwise read outside the array.
        for (const auto& [nc, nr] : next)
            if (nc >= 0 && nc < TILE_SIZE && nr >= 0 && nr < TILE_SIZE && at(before, nc, nr) == 0 &&
                reachable.insert({nc, nr}).second)
                stack.push_back({nc, nr});
    }

    const int peak = flood_fill(t.data(), 12, 12, 5);
    // Guards the pattern itself: if a change to the fill order lowered the peak, this test would
    // no longer put the queue under pressure.
    EXPECT_GT(peak, 63);
    EXPECT_EQ(reachable, changed(before, t));
    for (const auto& [c, r] : reachable) EXPECT_EQ(5, at(t, c, r));
}

TEST(PreviewMarks, EachPixelComplementedOnce) {
    struct Case {
        int c0, r0, c1, r1;
        Points border;
    };
    // The sides share their corners, which the set merges: 2 * 7 + 2 * 5 - 4 = 20 points.
    Points frame = rectangle(2, 3, 8, 3);
    for (const Points& side : {rectangle(2, 7, 8, 7), rectangle(2, 3, 2, 7), rectangle(8, 3, 8, 7)})
        frame.insert(side.begin(), side.end());
    const Case cases[] = {
        {5, 5, 5, 5, {{5, 5}}},
        {8, 7, 2, 3, frame},
        {1, 4, 6, 4, rectangle(1, 4, 6, 4)},  // one row high
        {9, 2, 9, 6, rectangle(9, 2, 9, 6)},  // one column wide
    };
    const Tile source = numbered();
    for (const Case& c : cases) {
        Tile t = source;
        invert_outline(t.data(), c.c0, c.r0, c.c1, c.r1);
        EXPECT_EQ(c.border, changed(source, t));
        // 255 - v never equals v, so a pixel inverted once always differs, while one inverted
        // twice would drop out of the changed set.
        for (const auto& [col, row] : c.border) EXPECT_EQ(255 - at(source, col, row), at(t, col, row));
    }

    Tile t = source;
    // The row and the column cross at (0, 0), giving 24 + 24 - 1 = 47 pixels. That pixel holds 3
    // and must become 252; inverting it with both lines would bring back the 3.
    invert_crosshair(t.data(), 0, 0);
    Points cross = rectangle(0, 0, 23, 0);
    const Points column = rectangle(0, 0, 0, 23);
    cross.insert(column.begin(), column.end());
    EXPECT_EQ(47u, cross.size());
    EXPECT_EQ(cross, changed(source, t));
    EXPECT_EQ(255 - at(source, 0, 0), at(t, 0, 0));
}

TEST(TileTransforms, MirrorFlipRotate) {
    const Tile source = numbered();
    Tile t = source;
    mirror_tile(t.data());
    Tile f = source;
    flip_tile(f.data());
    Tile rot = source;
    rotate_tile(rot.data());
    for (int r = 0; r < TILE_SIZE; ++r)
        for (int c = 0; c < TILE_SIZE; ++c) {
            ASSERT_EQ(at(source, 23 - c, r), at(t, c, r));
            ASSERT_EQ(at(source, c, 23 - r), at(f, c, r));
            ASSERT_EQ(at(source, r, 23 - c), at(rot, c, r));  // new row r is old column r from the bottom up
        }
    // With the turn above this makes four quarter turns, which must restore the tile.
    for (int i = 0; i < 3; ++i) rotate_tile(rot.data());
    EXPECT_EQ(source, rot);
}

TEST(BrushTransforms, MirrorFlipRotate) {
    CustomBrush b{};
    // 3 wide, 2 high: 1 2 3 / 4 5 6, handle (1, 1).
    const uint8_t pixels[] = {1, 2, 3, 4, 5, 6};
    std::memcpy(b.pixels, pixels, sizeof pixels);
    b.width = 3;
    b.height = 2;
    b.handle_x = 1;
    b.handle_y = 1;

    CustomBrush m = b;
    mirror_brush(&m);
    // The octal escapes spell the six expected bytes; the rows keep their order while each is
    // reversed.
    EXPECT_EQ(0, std::memcmp("\3\2\1\6\5\4", m.pixels, 6));
    CustomBrush f = b;
    flip_brush(&f);
    EXPECT_EQ(0, std::memcmp("\4\5\6\1\2\3", f.pixels, 6));
    // The handle keeps its coordinates and does not follow the pixels: a flipped row would be 2 -
    // 1 - 1 = 0.
    EXPECT_EQ(1, f.handle_x);
    EXPECT_EQ(1, f.handle_y);

    CustomBrush r = b;
    rotate_brush(&r);
    EXPECT_EQ(2, r.width);
    EXPECT_EQ(3, r.height);
    EXPECT_EQ(1, r.handle_x);
    EXPECT_EQ(1, r.handle_y);
    EXPECT_EQ(0, std::memcmp("\4\1\5\2\6\3", r.pixels, 6));  // clockwise: the bottom row becomes the left column

    // Unequal coordinates are needed to see that a turn swaps them, (0, 2) becoming (2, 0); (1, 1)
    // looks the same either way.
    r.handle_x = 0;
    r.handle_y = 2;
    rotate_brush(&r);
    EXPECT_EQ(3, r.width);
    EXPECT_EQ(2, r.handle_x);
    EXPECT_EQ(0, r.handle_y);
    rotate_brush(&r);
    // The fourth turn in total, so size and pixels are back where they began.
    rotate_brush(&r);
    EXPECT_EQ(3, r.width);
    EXPECT_EQ(2, r.height);
    EXPECT_EQ(0, std::memcmp(pixels, r.pixels, 6));

    // With no pixels the transforms must leave the size at 0 by 0.
    CustomBrush empty{};
    rotate_brush(&empty);
    mirror_brush(&empty);
    EXPECT_EQ(0, empty.width);
    EXPECT_EQ(0, empty.height);
}

}  // namespace
