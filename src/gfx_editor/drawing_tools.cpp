/*
 * Paints and transforms tiles and custom brushes held as rows of one-byte colours. Brush strokes
 * become single stamps, and stamps are clipped pixel by pixel, so a stroke may start or end
 * outside the tile. Rectangle tools first pass through one shared clipping step that accepts
 * corners in either order. Inverting tools rely on a second identical call undoing the first, so
 * they touch each pixel just once per call.
 */
#include "gfx_editor/drawing_tools.h"

#include <cstring>

namespace gfx_editor {

namespace {

constexpr int LAST = TILE_SIZE - 1;
// The size of the largest shape, number 6: a 5 x 5 block plus three pixels on each of its four
// sides, 25 + 12 = 37.
constexpr int MAX_SHAPE_PIXELS = 37;

struct Offset {
    int dx;
    int dy;
};

struct Shape {
    Offset offsets[MAX_SHAPE_PIXELS];
    int count;
};

constexpr int magnitude(int v) { return v < 0 ? -v : v; }

// Tells whether an offset from the brush position belongs to a built-in shape. Shapes 2 and 4 have
// even sides and so no middle pixel; they reach one pixel further right and down than left and up.
// Shape 5 is a 5 x 5 block without its corners, 25 - 4 = 21 pixels.
constexpr bool in_shape(int shape, int dx, int dy) {
    const int ax = magnitude(dx), ay = magnitude(dy);
    switch (shape) {
        case 1: return dx == 0 && dy == 0;
        case 2: return dx >= 0 && dx <= 1 && dy >= 0 && dy <= 1;
        case 3: return ax <= 1 && ay <= 1;
        case 4: return dx >= -1 && dx <= 2 && dy >= -1 && dy <= 2;
        case 5: return ax <= 2 && ay <= 2 && !(ax == 2 && ay == 2);
        case 6: return (ax <= 2 && ay <= 2) || (ax <= 1 && ay == 3) || (ay <= 1 && ax == 3);
        default: return false;
    }
}

constexpr Shape make_shape(int shape) {
    Shape s{};
    // Offsets outside -3 to 3 are not looked at, so a larger shape needs a wider scan as well as a
    // larger pixel limit.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (in_shape(shape, dx, dy)) s.offsets[s.count++] = Offset{dx, dy};
    return s;
}

// Entry 0 is empty so that the brush shape number can be used as the index directly.
constexpr Shape SHAPES[BRUSH_SHAPE_COUNT + 1] = {
    {}, make_shape(1), make_shape(2), make_shape(3), make_shape(4), make_shape(5), make_shape(6),
};
// Checks the shape rules at compile time, so a slip in in_shape stops the build instead of
// changing a brush.
static_assert(SHAPES[1].count == 1 && SHAPES[2].count == 4 && SHAPES[3].count == 9 && SHAPES[4].count == 16 &&
              SHAPES[5].count == 21 && SHAPES[6].count == 37);

bool inside(int c, int r) { return c >= 0 && c <= LAST && r >= 0 && r <= LAST; }

int sign(int v) { return (v > 0) - (v < 0); }

int clamp_to_tile(int v) { return v < 0 ? 0 : v > LAST ? LAST : v; }

// The rectangle between two corners, cut to the tile. False when none of it is inside.
struct Span {
    // Both ends are inclusive, so a width is c1 - c0 + 1.
    int c0, r0, c1, r1;
};
bool tile_span(int ca, int ra, int cb, int rb, Span* s) {
    s->c0 = ca < cb ? ca : cb;
    s->c1 = ca < cb ? cb : ca;
    s->r0 = ra < rb ? ra : rb;
    s->r1 = ra < rb ? rb : ra;
    // This test must come before the clamping: columns -3 to -1 would otherwise both clamp to 0
    // and turn into a real column at the tile's edge.
    if (s->c1 < 0 || s->c0 > LAST || s->r1 < 0 || s->r0 > LAST) return false;
    s->c0 = clamp_to_tile(s->c0);
    s->c1 = clamp_to_tile(s->c1);
    s->r0 = clamp_to_tile(s->r0);
    s->r1 = clamp_to_tile(s->r1);
    return true;
}

// Applying this twice gives the old value back: 10 becomes 245, then 10 again.
void complement(uint8_t* tile, int c, int r) { tile[TILE_SIZE * r + c] = static_cast<uint8_t>(255 - tile[TILE_SIZE * r + c]); }

// The size limits also protect the tile-sized scratch buffers used when a brush is flipped or
// rotated.
bool brush_is_valid(const CustomBrush& b) {
    return b.width > 0 && b.height > 0 && b.width <= TILE_SIZE && b.height <= TILE_SIZE;
}

void stamp_custom_brush(const DrawingState& state, uint8_t* tile, int column, int row, int buttons) {
    const CustomBrush& b = state.custom_brush;
    if (!brush_is_valid(b)) return;
    // The handle is the brush pixel that lands on the given position; the rest is laid out around
    // it.
    const int left = column - b.handle_x;
    const int top = row - b.handle_y;
    for (int i = 0; i < b.height; ++i) {
        for (int j = 0; j < b.width; ++j) {
            const uint8_t v = b.pixels[b.width * i + j];
            if (v == b.transparent_colour || !inside(left + j, top + i)) continue;
            // The right button paints the brush's silhouette.
            tile[TILE_SIZE * (top + i) + left + j] = (buttons & BUTTON_RIGHT) ? state.right_colour : v;
        }
    }
}

}  // namespace

uint8_t colour_for_buttons(const DrawingState& state, int buttons) {
    // The right button wins when both are held.
    return (buttons & BUTTON_RIGHT) ? state.right_colour : state.left_colour;
}

void stamp_brush(const DrawingState& state, uint8_t* tile, int column, int row, int buttons) {
    if (state.brush_shape == CUSTOM_BRUSH_SHAPE) {
        stamp_custom_brush(state, tile, column, row, buttons);
        return;
    }
    // The custom shape has been dealt with above; other numbers outside the table draw nothing.
    if (state.brush_shape < 1 || state.brush_shape > BRUSH_SHAPE_COUNT) return;
    const Shape& shape = SHAPES[state.brush_shape];
    const uint8_t colour = colour_for_buttons(state, buttons);
    for (int k = 0; k < shape.count; ++k) {
        const int c = column + shape.offsets[k].dx;
        const int r = row + shape.offsets[k].dy;
        if (inside(c, r)) tile[TILE_SIZE * r + c] = colour;
    }
}

// The side step is taken when the error term reaches 0, so (0, 0)-(2, 1)
// covers (0, 0), (1, 1), (2, 1).
void draw_brush_line(const DrawingState& state, uint8_t* tile, int x0, int y0, int x1, int y1, int buttons) {
    // Steps one pixel at a time along the longer axis and lets an error term decide when to move
    // along the shorter one. For (0, 0)-(2, 1) the error starts at 2 * 1 - 2 = 0, so the first
    // step also moves down and leaves -2; the second step moves right only.
    const int dx = x1 - x0, dy = y1 - y0;
    const int sx = sign(dx), sy = sign(dy);
    const int ax = magnitude(dx), ay = magnitude(dy);
    int x = x0, y = y0;
    if (ax > ay) {
        int e = 2 * ay - ax;
        do {
            stamp_brush(state, tile, x, y, buttons);
            x += sx;
            if (e >= 0) {
                y += sy;
                e += 2 * ay - 2 * ax;
            } else {
                e += 2 * ay;
            }
        } while (x != x1);
    } else if (ax == ay && ax > 0) {
        // An exact diagonal moves on both axes each time and needs no error term.
        do {
            stamp_brush(state, tile, x, y, buttons);
            x += sx;
            y += sy;
        } while (x != x1);
    } else if (ax < ay) {
        int e = 2 * ax - ay;
        do {
            stamp_brush(state, tile, x, y, buttons);
            y += sy;
            if (e >= 0) {
                x += sx;
                e += 2 * ax - 2 * ay;
            } else {
                e += 2 * ax;
            }
        } while (y != y1);
    }
    // The loops stop before stamping the end point, so it is stamped here. A line of zero length
    // enters no loop and gets just this stamp.
    stamp_brush(state, tile, x1, y1, buttons);
}

void fill_rectangle(uint8_t* tile, int c0, int r0, int c1, int r1, uint8_t colour) {
    Span s;
    if (!tile_span(c0, r0, c1, r1, &s)) return;
    // Only one row is contiguous within the rectangle, hence one memset per row.
    for (int r = s.r0; r <= s.r1; ++r) std::memset(tile + TILE_SIZE * r + s.c0, colour, static_cast<size_t>(s.c1 - s.c0 + 1));
}

// Pixels are coloured as they enter the queue, so each position enters at
// most once and a queue of one tile's positions can never overflow, whatever
// the pattern.
int flood_fill(uint8_t* tile, int column, int row, uint8_t colour) {
    if (!inside(column, row)) return 0;
    const int start = TILE_SIZE * row + column;
    const uint8_t old = tile[start];
    // Without this return, freshly coloured pixels would still match the old colour and be queued
    // again, running past the end of the queue.
    if (old == colour) return 0;
    int queue[TILE_PIXELS];
    int read = 0, write = 0, peak = 1;
    tile[start] = colour;
    queue[write++] = start;
    while (read != write) {
        const int p = queue[read++];
        const int c = p % TILE_SIZE, r = p / TILE_SIZE;
        // Pixels are joined through their sides only, not diagonally. The flags matter because
        // positions run on across rows: p - 1 from column 0 is the last pixel of the row above.
        const struct {
            bool exists;
            int position;
        } neighbours[4] = {
            {c > 0, p - 1}, {r > 0, p - TILE_SIZE}, {c < LAST, p + 1}, {r < LAST, p + TILE_SIZE},
        };
        for (const auto& n : neighbours) {
            // The flag is tested first, so a position outside the tile is never read.
            if (!n.exists || tile[n.position] != old) continue;
            tile[n.position] = colour;
            queue[write++] = n.position;
        }
        // The result is the largest number of pixels waiting at once, not the number filled. A
        // lone pixel gives 1, and 0 means that nothing was changed.
        if (write - read > peak) peak = write - read;
    }
    return peak;
}

void invert_outline(uint8_t* tile, int c0, int r0, int c1, int r1) {
    Span s;
    // Clipping comes first, so a rectangle reaching past the tile gets its outline along the
    // tile's edge.
    if (!tile_span(c0, r0, c1, r1, &s)) return;
    for (int c = s.c0; c <= s.c1; ++c) {
        complement(tile, c, s.r0);
        // In a rectangle one row high, top and bottom are the same pixels, and a second complement
        // would undo the first. The column check below does the same for a width of one.
        if (s.r1 != s.r0) complement(tile, c, s.r1);
    }
    // The corners were already inverted with the top and bottom rows, so the sides start one row
    // in and end one row early.
    for (int r = s.r0 + 1; r < s.r1; ++r) {
        complement(tile, s.c0, r);
        if (s.c1 != s.c0) complement(tile, s.c1, r);
    }
}

void invert_crosshair(uint8_t* tile, int column, int row) {
    if (!inside(column, row)) return;
    for (int c = 0; c < TILE_SIZE; ++c) complement(tile, c, row);
    for (int r = 0; r < TILE_SIZE; ++r)
        if (r != row) complement(tile, column, r);
}

void capture_brush(CustomBrush* brush, const uint8_t* tile, int c0, int r0, int c1, int r1, uint8_t transparent) {
    Span s;
    // A selection wholly outside the tile leaves the previous brush as it was.
    if (!tile_span(c0, r0, c1, r1, &s)) return;
    // Rows are packed without gaps at the brush's own width, so the pixel at row i, column j is at
    // width * i + j.
    brush->width = s.c1 - s.c0 + 1;
    brush->height = s.r1 - s.r0 + 1;
    for (int i = 0; i < brush->height; ++i)
        std::memcpy(brush->pixels + brush->width * i, tile + TILE_SIZE * (s.r0 + i) + s.c0, static_cast<size_t>(brush->width));
    // Puts the handle in the middle; with an even size it is the pixel just past the centre, for
    // example 2 for a width of 4.
    brush->handle_x = brush->width / 2;
    brush->handle_y = brush->height / 2;
    brush->transparent_colour = transparent;
}

void mirror_tile(uint8_t* tile) {
    // Going only to the middle swaps each pair once; a full pass would swap everything back.
    for (int r = 0; r < TILE_SIZE; ++r)
        for (int c = 0; c < TILE_SIZE / 2; ++c) {
            const uint8_t v = tile[TILE_SIZE * r + c];
            tile[TILE_SIZE * r + c] = tile[TILE_SIZE * r + LAST - c];
            tile[TILE_SIZE * r + LAST - c] = v;
        }
}

void flip_tile(uint8_t* tile) {
    uint8_t row[TILE_SIZE];
    for (int r = 0; r < TILE_SIZE / 2; ++r) {
        std::memcpy(row, tile + TILE_SIZE * r, TILE_SIZE);
        std::memcpy(tile + TILE_SIZE * r, tile + TILE_SIZE * (LAST - r), TILE_SIZE);
        std::memcpy(tile + TILE_SIZE * (LAST - r), row, TILE_SIZE);
    }
}

void rotate_tile(uint8_t* tile) {
    // Turns the tile a quarter clockwise: the old bottom-left pixel lands top left. The copy is
    // needed because the loop overwrites pixels it has yet to read.
    uint8_t old[TILE_PIXELS];
    std::memcpy(old, tile, TILE_PIXELS);
    for (int r = 0; r < TILE_SIZE; ++r)
        for (int c = 0; c < TILE_SIZE; ++c) tile[TILE_SIZE * r + c] = old[TILE_SIZE * (LAST - c) + r];
}

void mirror_brush(CustomBrush* brush) {
    if (!brush_is_valid(*brush)) return;
    const int w = brush->width;
    // Swaps pixels inside each packed row; the size and the handle stay the same.
    for (int i = 0; i < brush->height; ++i) {
        uint8_t* row = brush->pixels + w * i;
        for (int j = 0; j < w / 2; ++j) {
            const uint8_t v = row[j];
            row[j] = row[w - 1 - j];
            row[w - 1 - j] = v;
        }
    }
}

void flip_brush(CustomBrush* brush) {
    if (!brush_is_valid(*brush)) return;
    const int w = brush->width, h = brush->height;
    // One tile row is enough room, as a valid brush is never wider than the tile.
    uint8_t row[TILE_SIZE];
    for (int i = 0; i < h / 2; ++i) {
        uint8_t* a = brush->pixels + w * i;
        uint8_t* b = brush->pixels + w * (h - 1 - i);
        std::memcpy(row, a, static_cast<size_t>(w));
        std::memcpy(a, b, static_cast<size_t>(w));
        std::memcpy(b, row, static_cast<size_t>(w));
    }
}

// Turns the brush a quarter clockwise, repacking the rows at the new width. A brush 3 wide and 2
// high becomes 2 wide and 3 high, and its old row 1, column 0 moves to row 0, column 0.
void rotate_brush(CustomBrush* brush) {
    if (!brush_is_valid(*brush)) return;
    const int w = brush->width, h = brush->height;
    uint8_t old[TILE_PIXELS];
    std::memcpy(old, brush->pixels, static_cast<size_t>(w * h));
    // New row i, column j is old row h - 1 - j, column i.
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j) brush->pixels[h * i + j] = old[w * (h - 1 - j) + i];
    // Changed only after the copying, with the old sizes kept in w and h.
    brush->width = h;
    brush->height = w;
    // Swapping the coordinates keeps a middle handle in the middle: a 5 x 2 brush has it at (2,
    // 1), and the turned 2 x 5 brush at (1, 2).
    const int hx = brush->handle_x;
    brush->handle_x = brush->handle_y;
    brush->handle_y = hx;
}

void clear_tile(uint8_t* tile, uint8_t colour) { std::memset(tile, colour, TILE_PIXELS); }

}  // namespace gfx_editor
