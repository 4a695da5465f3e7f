/*
 * Holds the raster work behind a paletted picture: shapes are drawn into a 24-pixel Tile, which
 * put_tile then copies into the Picture. Lines, rectangles, discs and maps write through
 * set_pixel, which clips at the tile's edge, so their coordinates may run outside it. Colour 0
 * doubles as "empty", which is what outline looks for.
 */
#include "make_artwork/canvas.h"

#include <cstdlib>
#include <cstring>

namespace artwork {

void define_colour(Picture* p, uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    p->palette[3 * index] = red;
    p->palette[3 * index + 1] = green;
    p->palette[3 * index + 2] = blue;
    if (index + 1 > p->colours_defined) p->colours_defined = index + 1;
}

void begin_picture(Picture* p) {
    // This has to come before the define_colour calls, because it also zeroes colours_defined; the
    // shared colours then raise the count to 7.
    std::memset(p, 0, sizeof *p);
    define_colour(p, INK, 0, 0, 0);
    define_colour(p, WHITE, 255, 255, 255);
    define_colour(p, GREY_LIGHT, 196, 198, 206);
    define_colour(p, GREY, 138, 140, 152);
    define_colour(p, GREY_DARK, 84, 86, 100);
    define_colour(p, GREY_DEEP, 46, 48, 60);
}

void clear_tile(Tile* t) { std::memset(t->px, CLEAR, sizeof t->px); }

// tile_number must be 0 to 95, as eight rows of twelve fit the picture. Transparent pixels are
// copied too, so the tile replaces whatever was there.
void put_tile(Picture* p, int tile_number, const Tile& t) {
    const int x0 = TILE * (tile_number % TILES_PER_ROW);
    const int y0 = TILE * (tile_number / TILES_PER_ROW);
    for (int y = 0; y < TILE; ++y) std::memcpy(&p->pixels[y0 + y][x0], t.px[y], TILE);
}

Tile get_tile(const Picture& p, int tile_number) {
    Tile t;
    const int x0 = TILE * (tile_number % TILES_PER_ROW);
    const int y0 = TILE * (tile_number / TILES_PER_ROW);
    for (int y = 0; y < TILE; ++y) std::memcpy(t.px[y], &p.pixels[y0 + y][x0], TILE);
    return t;
}

void set_pixel(Tile* t, int x, int y, uint8_t colour) {
    if (x >= 0 && x < TILE && y >= 0 && y < TILE) t->px[y][x] = colour;
}

uint8_t pixel_at(const Tile& t, int x, int y) {
    return (x >= 0 && x < TILE && y >= 0 && y < TILE) ? t.px[y][x] : CLEAR;
}

void fill_rect(Tile* t, int x, int y, int w, int h, uint8_t colour) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) set_pixel(t, i, j, colour);
    }
}

void draw_line(Tile* t, int x0, int y0, int x1, int y1, uint8_t colour) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    // Bresenham's algorithm in all directions, both end points included. The two tests below can
    // both pass, giving a diagonal step: (0,0) to (4,2) starts with err 2 and visits (1,1), (2,1),
    // (3,2) and (4,2).
    int err = dx + dy;
    for (;;) {
        set_pixel(t, x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void thick_line(Tile* t, int x0, int y0, int x1, int y1, int width, uint8_t colour) {
    // A square brush of `width` pixels dragged along the line.
    const int lo = -(width - 1) / 2;
    const int hi = width / 2;
    for (int oy = lo; oy <= hi; ++oy) {
        for (int ox = lo; ox <= hi; ++ox) draw_line(t, x0 + ox, y0 + oy, x1 + ox, y1 + oy, colour);
    }
}

void fill_disc(Tile* t, int cx, int cy, int radius, uint8_t colour) {
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            // The extra radius / 2 rounds the disc out: at radius 2 the limit is 5, so offset
            // (2,1) is filled as well.
            if (x * x + y * y <= radius * radius + radius / 2) set_pixel(t, cx + x, cy + y, colour);
        }
    }
}

void draw_map(Tile* t, int x, int y, const char* const* rows, int row_count, const LegendEntry* legend) {
    for (int j = 0; j < row_count; ++j) {
        for (int i = 0; rows[j][i] != '\0'; ++i) {
            for (const LegendEntry* e = legend; e->symbol != '\0'; ++e) {
                // The search goes on after a match, so the last of several entries for one symbol
                // wins.
                if (e->symbol == rows[j][i] && rows[j][i] != '.') set_pixel(t, x + i, y + j, e->colour);
            }
        }
    }
}

void outline(Tile* t, uint8_t colour) {
    // Neighbours are tested in this copy; testing the tile being changed would let fresh outline
    // pixels spread further.
    Tile before = *t;
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            if (before.px[y][x] != CLEAR) continue;
            if (pixel_at(before, x - 1, y) || pixel_at(before, x + 1, y) || pixel_at(before, x, y - 1) ||
                pixel_at(before, x, y + 1)) {
                t->px[y][x] = colour;
            }
        }
    }
}

void mirror_left_right(Tile* t) {
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE / 2; ++x) {
            const uint8_t c = t->px[y][x];
            t->px[y][x] = t->px[y][TILE - 1 - x];
            t->px[y][TILE - 1 - x] = c;
        }
    }
}

}  // namespace artwork
