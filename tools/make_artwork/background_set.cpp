#include "make_artwork/background_set.h"

#include <initializer_list>

#include "make_artwork/font_glyphs.h"
#include "make_artwork/tool_icons.h"

namespace artwork {

namespace {

constexpr uint8_t NIGHT = FIRST_SET_COLOUR;  // the empty cell's backdrop
constexpr uint8_t NIGHT_SPECK = FIRST_SET_COLOUR + 1;
constexpr uint8_t NIGHT_FAINT = FIRST_SET_COLOUR + 2;
constexpr uint8_t SHADOW = FIRST_SET_COLOUR + 3;
constexpr uint8_t BRICK_RED = FIRST_SET_COLOUR + 4;
constexpr uint8_t BRICK_LIGHT = FIRST_SET_COLOUR + 5;
constexpr uint8_t BRICK_DARK = FIRST_SET_COLOUR + 6;
constexpr uint8_t MORTAR = FIRST_SET_COLOUR + 7;
constexpr uint8_t MORTAR_FALSE = FIRST_SET_COLOUR + 8;  // a false brick's joints are a shade warmer
constexpr uint8_t STONE = FIRST_SET_COLOUR + 9;
constexpr uint8_t STONE_LIGHT = FIRST_SET_COLOUR + 10;
constexpr uint8_t STONE_DARK = FIRST_SET_COLOUR + 11;
constexpr uint8_t WOOD = FIRST_SET_COLOUR + 12;
constexpr uint8_t WOOD_LIGHT = FIRST_SET_COLOUR + 13;
constexpr uint8_t WOOD_DARK = FIRST_SET_COLOUR + 14;
constexpr uint8_t STEEL = FIRST_SET_COLOUR + 15;
constexpr uint8_t GOLD = FIRST_SET_COLOUR + 16;
constexpr uint8_t GOLD_LIGHT = FIRST_SET_COLOUR + 17;
constexpr uint8_t GOLD_DARK = FIRST_SET_COLOUR + 18;
constexpr uint8_t GHOST_RAIL = FIRST_SET_COLOUR + 19;  // the escape ladder as the editor shows it
constexpr uint8_t SKIN = FIRST_SET_COLOUR + 20;
constexpr uint8_t HELMET = FIRST_SET_COLOUR + 21;
constexpr uint8_t HERO_BLUE = FIRST_SET_COLOUR + 22;
constexpr uint8_t ENEMY_RED = FIRST_SET_COLOUR + 23;
constexpr uint8_t ENEMY_DARK = FIRST_SET_COLOUR + 24;
constexpr uint8_t HIDDEN_TEAL = FIRST_SET_COLOUR + 25;
constexpr uint8_t HIDDEN_PURPLE = FIRST_SET_COLOUR + 26;
constexpr uint8_t GEM = FIRST_SET_COLOUR + 27;
constexpr uint8_t GEM_DEEP = FIRST_SET_COLOUR + 28;
constexpr uint8_t GEM_LIGHT = FIRST_SET_COLOUR + 29;
constexpr uint8_t EARTH_DEEP = FIRST_SET_COLOUR + 30;
constexpr uint8_t EARTH = FIRST_SET_COLOUR + 31;
constexpr uint8_t RUBBLE = FIRST_SET_COLOUR + 32;
constexpr uint8_t SPARK = FIRST_SET_COLOUR + 33;

void define_background_colours(Picture* p) {
    define_colour(p, NIGHT, 14, 18, 36);
    define_colour(p, NIGHT_SPECK, 22, 28, 54);
    define_colour(p, NIGHT_FAINT, 30, 38, 70);
    define_colour(p, SHADOW, 6, 8, 18);
    define_colour(p, BRICK_RED, 164, 62, 40);
    define_colour(p, BRICK_LIGHT, 206, 102, 66);
    define_colour(p, BRICK_DARK, 108, 38, 26);
    define_colour(p, MORTAR, 62, 46, 46);
    define_colour(p, MORTAR_FALSE, 80, 54, 48);
    define_colour(p, STONE, 108, 114, 134);
    define_colour(p, STONE_LIGHT, 160, 166, 186);
    define_colour(p, STONE_DARK, 64, 68, 86);
    define_colour(p, WOOD, 176, 120, 56);
    define_colour(p, WOOD_LIGHT, 222, 170, 98);
    define_colour(p, WOOD_DARK, 110, 70, 30);
    define_colour(p, STEEL, 150, 172, 204);
    define_colour(p, GOLD, 240, 194, 46);
    define_colour(p, GOLD_LIGHT, 255, 240, 140);
    define_colour(p, GOLD_DARK, 168, 118, 20);
    define_colour(p, GHOST_RAIL, 70, 84, 126);
    define_colour(p, SKIN, 240, 184, 140);
    define_colour(p, HELMET, 250, 210, 40);
    define_colour(p, HERO_BLUE, 58, 110, 222);
    define_colour(p, ENEMY_RED, 212, 40, 52);
    define_colour(p, ENEMY_DARK, 128, 18, 30);
    define_colour(p, HIDDEN_TEAL, 40, 200, 170);
    define_colour(p, HIDDEN_PURPLE, 150, 70, 200);
    define_colour(p, GEM, 96, 226, 255);
    define_colour(p, GEM_DEEP, 30, 118, 200);
    define_colour(p, GEM_LIGHT, 214, 250, 255);
    define_colour(p, EARTH_DEEP, 30, 18, 12);
    define_colour(p, EARTH, 62, 40, 26);
    define_colour(p, RUBBLE, 98, 68, 44);
    define_colour(p, SPARK, 255, 255, 200);
}

// Tile numbers of the background set.
constexpr int VARIANTS = 4;
constexpr int CODES = 12;
constexpr int SHADOW_BASE = 48;
constexpr int SPARKLE_FIRST = 56;
constexpr int POINTER = 60;
constexpr int HOLE_FIRST = 63;  // 63 .. 68, 68 the open hole
constexpr int HOLE_FRAMES = 6;
constexpr int FRAME_TOP_LEFT = 72;
constexpr int FRAME_TOP = 73;
constexpr int FRAME_TOP_RIGHT = 74;
constexpr int FRAME_LEFT = 75;
constexpr int BONUS = 76;
constexpr int FRAME_RIGHT = 77;
constexpr int FRAME_BOTTOM_LEFT = 78;
constexpr int FRAME_BOTTOM = 79;
constexpr int FRAME_BOTTOM_RIGHT = 80;

enum Code { EMPTY, BRICK, SOLID, LADDER, BAR, TRAP_BRICK, ESCAPE_LADDER, OBJECT, ENEMY_START, HERO_START,
            HIDDEN_ENEMY, FLASHING_OBJECT };

// A fixed pseudo-random value per (x, y, salt), for textures that must not change between builds.
unsigned noise(int x, int y, int salt) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// The empty cell: a dark backdrop with a faint rock grain; each variant its own grain.
void draw_backdrop(Tile* t, int variant) {
    fill_rect(t, 0, 0, TILE, TILE, NIGHT);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const unsigned n = noise(x, y, 11 + variant) % 97;
            if (n < 5) set_pixel(t, x, y, NIGHT_SPECK);
            if (n == 5 && variant % 2 == 0) set_pixel(t, x, y, NIGHT_FAINT);
        }
    }
    // A faint seam in a different place per variant, so repeated cells do not tile visibly.
    const int seam_y = 5 + 6 * variant;
    for (int x = 2 + 3 * variant; x < 9 + 3 * variant; ++x) set_pixel(t, x, seam_y + (x % 3 == 0), NIGHT_SPECK);
}

// Bricks of 12 x 6 in four courses, every other course shifted by half a brick.
void draw_bricks(Tile* t, int variant, uint8_t mortar) {
    fill_rect(t, 0, 0, TILE, TILE, mortar);
    for (int course = 0; course < 4; ++course) {
        const int y0 = 6 * course;
        const int shift = (course % 2) ? 6 : 0;
        for (int b = -1; b < 2; ++b) {
            const int x0 = 12 * b + shift;
            for (int y = y0; y < y0 + 5; ++y) {
                for (int x = x0; x < x0 + 11; ++x) {
                    if (x < 0 || x >= TILE) continue;
                    uint8_t c = BRICK_RED;
                    if (y == y0 || x == x0) c = BRICK_LIGHT;
                    if (y == y0 + 4 || x == x0 + 10) c = BRICK_DARK;
                    if (c == BRICK_RED && noise(x, y, 40 + variant) % 11 == 0) c = BRICK_DARK;
                    set_pixel(t, x, y, c);
                }
            }
        }
    }
    // A chipped corner on one brick, placed by the variant.
    const int cx = 3 + 5 * variant;
    const int cy = 6 * (variant % 4) + 1;
    set_pixel(t, cx, cy, mortar);
    set_pixel(t, cx + 1, cy, mortar);
    set_pixel(t, cx, cy + 1, BRICK_DARK);
}

// A bevelled block of stone that no pick can break.
void draw_solid(Tile* t, int variant) {
    fill_rect(t, 0, 0, TILE, TILE, STONE);
    fill_rect(t, 0, 0, TILE, 2, STONE_LIGHT);
    fill_rect(t, 0, 0, 2, TILE, STONE_LIGHT);
    fill_rect(t, 0, TILE - 2, TILE, 2, STONE_DARK);
    fill_rect(t, TILE - 2, 0, 2, TILE, STONE_DARK);
    set_pixel(t, 1, TILE - 2, STONE);
    set_pixel(t, TILE - 2, 1, STONE);
    for (int y = 3; y < TILE - 3; ++y) {
        for (int x = 3; x < TILE - 3; ++x) {
            if (noise(x, y, 70 + variant) % 13 == 0) set_pixel(t, x, y, STONE_LIGHT);
            if (noise(x, y, 80 + variant) % 17 == 0) set_pixel(t, x, y, STONE_DARK);
        }
    }
    // Rivets at the corners of the inner face.
    for (int cy : {5, 18}) {
        for (int cx : {5, 18}) {
            set_pixel(t, cx, cy, GREY_LIGHT);
            set_pixel(t, cx + 1, cy + 1, GREY_DEEP);
        }
    }
}

void draw_ladder(Tile* t, uint8_t rail, uint8_t rail_light, uint8_t rung, bool dotted) {
    for (int y = 0; y < TILE; ++y) {
        if (dotted && y % 2) continue;
        for (int x : {4, 18}) {
            set_pixel(t, x, y, rail_light);
            set_pixel(t, x + 1, y, rail);
        }
    }
    for (int y = 3; y < TILE; y += 6) {
        for (int x = 6; x < 18; ++x) {
            if (dotted && x % 2) continue;
            set_pixel(t, x, y, rung);
            if (!dotted) set_pixel(t, x, y + 1, WOOD_DARK);
        }
    }
}

void draw_bar(Tile* t) {
    fill_rect(t, 0, 2, TILE, 1, GREY_LIGHT);
    fill_rect(t, 0, 3, TILE, 1, STEEL);
    fill_rect(t, 0, 4, TILE, 1, GREY_DARK);
    for (int x : {5, 17}) {
        set_pixel(t, x, 3, WHITE);
        set_pixel(t, x, 1, GREY);
    }
}

// Gold ingots stacked in a small pyramid.
const char* const OBJECT_ROWS[] = {
    "....LLLLLL....",
    "...LGGGGGGD...",
    "...GGGGGGGD...",
    "..DDDDDDDDDD..",
    "LLLLLL.LLLLLL.",
    "LGGGGGDLGGGGGD",
    "GGGGGGDGGGGGGD",
    "DDDDDDDDDDDDDD",
};
const LegendEntry GOLD_LEGEND[] = {{'L', GOLD_LIGHT}, {'G', GOLD}, {'D', GOLD_DARK}, {'\0', 0}};

void draw_object(Tile* t) {
    draw_map(t, 5, 12, OBJECT_ROWS, 8, GOLD_LEGEND);
    outline(t, INK);
}

// A heads-only portrait for the editor's start tiles.
const char* const HERO_HEAD[] = {
    "....YYYYY...",
    "...YYWYYYY..",
    "..YYYYYYYYY.",
    "..KKKKKKKKK.",
    "...SSSSSSS..",
    "...SKSSSKS..",
    "...SSSSSSS..",
    "....SSKSS...",
    ".....SSS....",
    "...BBBBBBB..",
    "..BBBBBBBBB.",
};
const LegendEntry HERO_LEGEND[] = {{'Y', HELMET}, {'W', WHITE}, {'K', INK}, {'S', SKIN}, {'B', HERO_BLUE}, {'\0', 0}};

const char* const ENEMY_HEAD[] = {
    ".....R......",
    "....RRR.....",
    "...RRRRR....",
    "..RRRRRRR...",
    "..RKKKKKRR..",
    ".RRYKRKYRR..",
    ".RRKKKKKRRR.",
    ".RRRRRRRRRR.",
    "RRDDDDDDDRRR",
    "RDDDDDDDDDDR",
    "DDDDDDDDDDDD",
};
const LegendEntry ENEMY_LEGEND[] = {{'R', ENEMY_RED}, {'D', ENEMY_DARK}, {'K', INK}, {'Y', GOLD_LIGHT}, {'\0', 0}};

void draw_start_marker(Tile* t, const char* const* head, const LegendEntry* legend, uint8_t frame) {
    // A rounded frame says "a start place", the portrait says whose.
    for (int i = 3; i < 21; ++i) {
        set_pixel(t, i, 1, frame);
        set_pixel(t, i, 22, frame);
        set_pixel(t, 1, i, frame);
        set_pixel(t, 22, i, frame);
    }
    draw_map(t, 6, 6, head, 11, legend);
}

// The spiral-eyed sleeper peeking through the joints of a brick.
void draw_hidden_enemy_brick(Tile* t, int variant) {
    draw_bricks(t, variant, MORTAR);
    fill_rect(t, 5, 8, 14, 9, HIDDEN_PURPLE);
    fill_rect(t, 6, 9, 12, 7, HIDDEN_TEAL);
    const char* const eyes[] = {
        "WWWW..WWWW",
        "WKKW..WKKW",
        "WKWW..WKWW",
        "WWWW..WWWW",
    };
    const LegendEntry legend[] = {{'W', WHITE}, {'K', INK}, {'\0', 0}};
    draw_map(t, 7, 10, eyes, 4, legend);
}

void draw_sparkle(Tile* t, int strength) {
    // Four rays from the centre of the object, longer and brighter as the flash builds.
    const int cx = 12;
    const int cy = 15;
    const int reach = 2 + 2 * strength;
    for (int i = 1; i <= reach; ++i) {
        const uint8_t c = i <= strength + 1 ? WHITE : (i <= reach - 1 ? SPARK : GOLD_LIGHT);
        set_pixel(t, cx + i, cy, c);
        set_pixel(t, cx - i, cy, c);
        set_pixel(t, cx, cy + i, c);
        set_pixel(t, cx, cy - i, c);
        if (i <= strength) {
            set_pixel(t, cx + i, cy + i, SPARK);
            set_pixel(t, cx - i, cy - i, SPARK);
            set_pixel(t, cx + i, cy - i, SPARK);
            set_pixel(t, cx - i, cy + i, SPARK);
        }
    }
    set_pixel(t, cx, cy, WHITE);
    if (strength >= 2) fill_disc(t, cx, cy, strength - 1, WHITE);
}

void draw_flashing_object(Tile* t) {
    draw_object(t);
    // Star points around the ingots mark the special ones in the editor.
    for (int i = 0; i < 3; ++i) {
        set_pixel(t, 3 + i, 4 + i, SPARK);
        set_pixel(t, 20 - i, 4 + i, SPARK);
    }
    fill_rect(t, 11, 2, 2, 6, WHITE);
    fill_rect(t, 9, 4, 6, 2, WHITE);
}

// Shadows fall down and to the right, 5 pixels deep: bit 1 from the cell
// above, 2 from the cell above-left, 4 from the cell to the left.
void draw_shadow(Tile* t, int d) {
    constexpr int DEPTH = 5;
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const bool from_above = (d & 1) && y < DEPTH && x >= DEPTH;
            const bool from_corner = (d & 2) && y < DEPTH && x < DEPTH;
            const bool from_left = (d & 4) && x < DEPTH && y >= DEPTH;
            // A shadow from above reaches into the corner too when the left cell also casts one.
            const bool joined = (d & 1) && (d & 4) && x < DEPTH && y < DEPTH;
            if (from_above || from_corner || from_left || joined) set_pixel(t, x, y, SHADOW);
        }
    }
}

// The mouse pointer: an arrow whose tip is the tile's centre (12, 12).
void draw_pointer(Tile* t) {
    const char* const arrow[] = {
        "K.......",
        "KK......",
        "KWK.....",
        "KWWK....",
        "KWWWK...",
        "KWWWWK..",
        "KWWWWWK.",
        "KWWWWWWK",
        "KWWWKKKK",
        "KWKWK...",
        "KK.KWK..",
        "K...KWK.",
        "....KK..",
    };
    const LegendEntry legend[] = {{'K', INK}, {'W', WHITE}, {'\0', 0}};
    draw_map(t, 12, 12, arrow, 13, legend);
}

// A hole opening from the top of the brick down; frame 5 is the open hole.
void draw_hole(Tile* t, int frame) {
    if (frame == HOLE_FRAMES - 1) {
        fill_rect(t, 0, 0, TILE, TILE, EARTH_DEEP);
        for (int y = 0; y < TILE; ++y) {
            // Ragged brick stubs on both sides, rubble on the floor.
            const int left = 1 + static_cast<int>(noise(0, y, 90) % 3);
            const int right = 1 + static_cast<int>(noise(1, y, 90) % 3);
            fill_rect(t, 0, y, left, 1, BRICK_DARK);
            fill_rect(t, TILE - right, y, right, 1, BRICK_DARK);
        }
        for (int x = 2; x < TILE - 2; ++x) {
            set_pixel(t, x, TILE - 1, EARTH);
            if (noise(x, 0, 91) % 3 == 0) set_pixel(t, x, TILE - 2, RUBBLE);
        }
        fill_rect(t, 3, 0, TILE - 6, 2, EARTH);
        return;
    }
    // A cut that widens and deepens with each frame.
    const int depth = 4 + 4 * frame;
    for (int y = 0; y < depth; ++y) {
        const int half = 3 + frame * 2 - (y * (frame + 1)) / (depth + 2);
        for (int x = 12 - half; x < 12 + half; ++x) set_pixel(t, x, y, y == depth - 1 ? RUBBLE : EARTH_DEEP);
        set_pixel(t, 12 - half - 1, y, EARTH);
        set_pixel(t, 12 + half, y, EARTH);
    }
    // Flying chips above the cut.
    for (int i = 0; i <= frame; ++i) set_pixel(t, 6 + 4 * i, static_cast<int>(noise(i, frame, 92) % 3), RUBBLE);
}

// The bonus item: a cut gem in a golden crown setting.
void draw_bonus(Tile* t) {
    const char* const rows[] = {
        "..G....G....G...",
        ".GLG..GLG..GLG..",
        ".GGGGGGGGGGGGGG.",
        ".GDLLLLLLLLLLDG.",
        ".GD.CCCCCCCC.DG.",
        "..D.CWWCCCCQ.D..",
        "....CWCCCCCQ....",
        ".....CCCCCCQ....",
        "......CCCCQ.....",
        ".......CCQ......",
        "........Q.......",
    };
    const LegendEntry legend[] = {{'G', GOLD},   {'L', GOLD_LIGHT}, {'D', GOLD_DARK}, {'C', GEM},
                                  {'Q', GEM_DEEP}, {'W', GEM_LIGHT}, {'\0', 0}};
    draw_map(t, 4, 7, rows, 11, legend);
    outline(t, INK);
    set_pixel(t, 3, 3, SPARK);
    set_pixel(t, 20, 19, SPARK);
    set_pixel(t, 21, 4, WHITE);
}

// The play field's frame: a gilded band, 10 pixels wide, on the side next to the field.
constexpr int BAND = 10;

uint8_t band_colour(int depth) {
    // depth 0 touches the field, BAND - 1 is the outer edge.
    static const uint8_t shades[BAND] = {INK, GOLD_DARK, GOLD, GOLD_LIGHT, GOLD, GOLD, GOLD_DARK,
                                         WOOD_DARK, GOLD_DARK, INK};
    return shades[depth];
}

// Draws the band along one side: `side` 0 top, 1 bottom, 2 left, 3 right of the field.
void draw_band_edge(Tile* t, int side) {
    for (int i = 0; i < TILE; ++i) {
        for (int d = 0; d < BAND; ++d) {
            const uint8_t c = (d == 4 && i % 6 == 2) ? WHITE : band_colour(d);
            switch (side) {
                case 0: set_pixel(t, i, TILE - 1 - d, c); break;
                case 1: set_pixel(t, i, d, c); break;
                case 2: set_pixel(t, TILE - 1 - d, i, c); break;
                default: set_pixel(t, d, i, c); break;
            }
        }
    }
}

// A corner: the band turns round a square boss with a gem.
void draw_band_corner(Tile* t, bool right, bool bottom) {
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const int fx = right ? x : TILE - 1 - x;   // distance from the field side, across
            const int fy = bottom ? y : TILE - 1 - y;  // and down
            if (fx >= BAND || fy >= BAND) continue;
            set_pixel(t, x, y, band_colour(fx < fy ? fy : fx));
        }
    }
    const int cx = right ? 4 : TILE - 5;
    const int cy = bottom ? 4 : TILE - 5;
    fill_disc(t, cx, cy, 2, GEM_DEEP);
    set_pixel(t, cx - 1, cy - 1, GEM_LIGHT);
}

}  // namespace

void draw_background_set(Picture* p) {
    begin_picture(p);
    define_background_colours(p);
    define_inverse_colours(p);
    for (int v = 0; v < VARIANTS; ++v) {
        for (int code = 0; code < CODES; ++code) {
            Tile t;
            clear_tile(&t);
            switch (code) {
                case EMPTY: draw_backdrop(&t, v); break;
                case BRICK: draw_bricks(&t, v, MORTAR); break;
                case SOLID: draw_solid(&t, v); break;
                case LADDER: draw_ladder(&t, WOOD, WOOD_LIGHT, WOOD, false); break;
                case BAR: draw_bar(&t); break;
                case TRAP_BRICK: draw_bricks(&t, v, MORTAR_FALSE); break;
                case ESCAPE_LADDER: draw_ladder(&t, GHOST_RAIL, GHOST_RAIL, GHOST_RAIL, true); break;
                case OBJECT: draw_object(&t); break;
                case ENEMY_START: draw_start_marker(&t, ENEMY_HEAD, ENEMY_LEGEND, ENEMY_DARK); break;
                case HERO_START: draw_start_marker(&t, HERO_HEAD, HERO_LEGEND, HERO_BLUE); break;
                case HIDDEN_ENEMY: draw_hidden_enemy_brick(&t, v); break;
                case FLASHING_OBJECT: draw_flashing_object(&t); break;
            }
            put_tile(p, CODES * v + code, t);
        }
    }
    for (int d = 1; d < 8; ++d) {
        Tile t;
        clear_tile(&t);
        draw_shadow(&t, d);
        put_tile(p, SHADOW_BASE + d, t);
    }
    for (int s = 0; s < 4; ++s) {
        Tile t;
        clear_tile(&t);
        draw_sparkle(&t, s);
        put_tile(p, SPARKLE_FIRST + s, t);
    }
    Tile pointer;
    clear_tile(&pointer);
    draw_pointer(&pointer);
    put_tile(p, POINTER, pointer);
    for (int f = 0; f < HOLE_FRAMES; ++f) {
        Tile t;
        clear_tile(&t);
        draw_hole(&t, f);
        put_tile(p, HOLE_FIRST + f, t);
    }
    struct FramePiece {
        int tile;
        int side;  // edge side, or -1 for a corner
        bool right;
        bool bottom;
    };
    const FramePiece frame[] = {
        {FRAME_TOP_LEFT, -1, false, false},   {FRAME_TOP, 0, false, false},
        {FRAME_TOP_RIGHT, -1, true, false},   {FRAME_LEFT, 2, false, false},
        {FRAME_RIGHT, 3, false, false},       {FRAME_BOTTOM_LEFT, -1, false, true},
        {FRAME_BOTTOM, 1, false, false},      {FRAME_BOTTOM_RIGHT, -1, true, true},
    };
    for (const FramePiece& f : frame) {
        Tile t;
        clear_tile(&t);
        if (f.side >= 0) {
            draw_band_edge(&t, f.side);
        } else {
            draw_band_corner(&t, f.right, f.bottom);
        }
        put_tile(p, f.tile, t);
    }
    Tile bonus;
    clear_tile(&bonus);
    draw_bonus(&bonus);
    put_tile(p, BONUS, bonus);
    draw_font_sheet(p);
    draw_tool_icons(p);
}

}  // namespace artwork
