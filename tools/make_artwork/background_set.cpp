// The background set: the level's cells in four variants, shadows, the
// flashing object's sparkle, the pointer, the hole being dug, the play-field
// frame, the bonus item and the graphics editor's tool icons. The font sheet
// fills tiles 69..71, 81..83 and 93..95.
#include <cmath>
#include <cstdint>

#include "make_artwork/artwork.h"

namespace artwork {

namespace {

constexpr int VARIANTS = 4;
constexpr int TILES_PER_VARIANT = 12;

// Cell codes as the level editor places them.
enum Code {
    EMPTY = 0, BRICK = 1, SOLID = 2, LADDER = 3, BAR = 4, TRAP_BRICK = 5, ESCAPE_LADDER = 6,
    OBJECT = 7, ENEMY_START = 8, HERO_START = 9, HIDDEN_ENEMY = 10, FLASHING_OBJECT = 11,
};

constexpr int SHADOW_BASE = 48;      // plus 1 above, 2 above-left, 4 left
constexpr int SHADOW_DEPTH = 4;      // shadows fall 4 pixels down and to the right
constexpr int SPARKLE_FIRST = 56;    // 56..59, rising
constexpr int POINTER_TILE = 60;
constexpr int HOLE_FIRST = 63;       // 63..68, a first scrape to the open hole
constexpr int HOLE_STAGES = 6;
constexpr int FRAME_TOP_LEFT = 72;
constexpr int FRAME_TOP = 73;
constexpr int FRAME_TOP_RIGHT = 74;
constexpr int FRAME_LEFT = 75;
constexpr int BONUS_TILE = 76;
constexpr int FRAME_RIGHT = 77;
constexpr int FRAME_BOTTOM_LEFT = 78;
constexpr int FRAME_BOTTOM = 79;
constexpr int FRAME_BOTTOM_RIGHT = 80;
constexpr int TOOL_TILES[] = {84, 85, 86, 87};

// Rows of the bar in its cell: the actors' hanging frames grip here.
constexpr int BAR_TOP = 2;

// A fixed hash for texture: the same picture on every run.
uint32_t noise(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

int tile_of(int code, int variant) { return TILES_PER_VARIANT * variant + code; }

// ---- empty cell ----------------------------------------------------------

// Night-blue air with a faint grain; each variant has its own grain and a few
// of them a glint of ore, so a wide empty area does not look printed.
void draw_empty(Sheet& s, int tile, int v) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const uint32_t n = noise(x, y, 11 + v) % 100;
            put(s, tile, x, y, n < 6 ? 'a' : n < 12 ? 'c' : 'b');
        }
    static const int GLINTS[VARIANTS][2] = {{5, 17}, {-1, -1}, {18, 6}, {-1, -1}};
    if (GLINTS[v][0] >= 0) {
        put(s, tile, GLINTS[v][0], GLINTS[v][1], 'd');
        put(s, tile, GLINTS[v][0] + 1, GLINTS[v][1], 'c');
    }
}

// ---- brick ---------------------------------------------------------------

// Four courses of bricks 12 x 5 with a mortar line under each, every other
// course shifted by half a brick, so neighbouring cells join into one wall.
void draw_brick(Sheet& s, int tile, int v, bool trap) {
    constexpr int COURSE = 6;
    constexpr int BRICK_W = 12;
    for (int y = 0; y < TILE; ++y) {
        const int course = y / COURSE;
        const int in_course = y % COURSE;
        const int shift = (course % 2) * (BRICK_W / 2);
        for (int x = 0; x < TILE; ++x) {
            const int bx = (x + shift) % BRICK_W;
            const int brick_id = (x + shift) / BRICK_W + 3 * course;
            char key;
            if (in_course == COURSE - 1 || bx == BRICK_W - 1) {
                key = 'r';
            } else if (in_course == 0 || bx == 0) {
                key = 'Q';
            } else if (in_course == COURSE - 2) {
                key = 'R';
            } else {
                const uint32_t n = noise(x, y, 40 + v) % 100;
                const bool dark_brick = noise(brick_id, v, 7) % 4 == 0;
                key = n < 10 ? 'R' : (n < 16 ? 'Q' : (dark_brick ? 'R' : 'q'));
                if (!dark_brick && n >= 16 && n < 19) key = 'p';
            }
            put(s, tile, x, y, key);
        }
    }
    if (trap) {
        // A false brick: one hairline crack, for the level designer's eye only.
        static const int CRACK[][2] = {{14, 7}, {15, 8}, {15, 9}, {16, 10}};
        for (const auto& c : CRACK) put(s, tile, c[0] - v, c[1], 'r');
    }
}

// ---- solid block ---------------------------------------------------------

// A riveted steel plate: nothing digs through it.
void draw_solid(Sheet& s, int tile, int v) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            char key = 'u';
            if (x == 0 || y == 0) key = 'v';
            else if (x == TILE - 1 || y == TILE - 1) key = 't';
            else if (x == 1 || y == 1) key = 'U';
            else if (x == TILE - 2 || y == TILE - 2) key = 't';
            else if (noise(x, y, 70 + v) % 100 < 8) key = 'U';
            else if (noise(x, y, 90 + v) % 100 < 5) key = 't';
            put(s, tile, x, y, key);
        }
    static const int RIVETS[4][2] = {{4, 4}, {18, 4}, {4, 18}, {18, 18}};
    for (const auto& r : RIVETS) {
        put(s, tile, r[0], r[1], 'v');
        put(s, tile, r[0] + 1, r[1], 'U');
        put(s, tile, r[0], r[1] + 1, 'U');
        put(s, tile, r[0] + 1, r[1] + 1, 't');
    }
    // A scratch across the plate, placed differently in each variant.
    for (int i = 0; i < 5; ++i) put(s, tile, 7 + 3 * v + i, 10 + v + (i / 2), 't');
}

// ---- ladder --------------------------------------------------------------

// Two wooden rails and a rung every six rows; rungs line up from cell to cell.
void draw_ladder(Sheet& s, int tile, int v, bool faint) {
    constexpr int LEFT_RAIL = 3;
    constexpr int RIGHT_RAIL = 19;
    constexpr int RUNG_SPACING = 6;
    constexpr int FIRST_RUNG = 3;
    if (faint) {
        // Only hinted: it appears in play once every object is taken.
        for (int y = 0; y < TILE; ++y) {
            if (y % 2 == 0) {
                put(s, tile, LEFT_RAIL, y, '2');
                put(s, tile, RIGHT_RAIL + 1, y, '2');
            }
            if ((y - FIRST_RUNG) % RUNG_SPACING == 0)
                for (int x = LEFT_RAIL + 2; x < RIGHT_RAIL; x += 2) put(s, tile, x, y, 'd');
        }
        return;
    }
    for (int y = 0; y < TILE; ++y) {
        const bool knot = noise(y, v, 5) % 9 == 0;
        put(s, tile, LEFT_RAIL, y, 'X');
        put(s, tile, LEFT_RAIL + 1, y, knot ? 'w' : 'x');
        put(s, tile, RIGHT_RAIL, y, 'X');
        put(s, tile, RIGHT_RAIL + 1, y, 'x');
        put(s, tile, RIGHT_RAIL + 2, y, 'w');
        put(s, tile, LEFT_RAIL + 2, y, (y - FIRST_RUNG) % RUNG_SPACING == 1 ? 'w' : CLEAR);
    }
    for (int y = FIRST_RUNG; y < TILE; y += RUNG_SPACING)
        for (int x = LEFT_RAIL + 2; x < RIGHT_RAIL; ++x) {
            put(s, tile, x, y, 'X');
            put(s, tile, x, y + 1, noise(x, y, 20 + v) % 5 == 0 ? 'w' : 'x');
        }
}

// ---- bar -----------------------------------------------------------------

// A steel pipe across the cell on rows 2..3, a collar where cells meet.
void draw_bar(Sheet& s, int tile, int v) {
    for (int x = 0; x < TILE; ++x) {
        put(s, tile, x, BAR_TOP - 1, CLEAR);
        put(s, tile, x, BAR_TOP, 'v');
        put(s, tile, x, BAR_TOP + 1, 'U');
        put(s, tile, x, BAR_TOP + 2, 't');
    }
    for (int y = BAR_TOP - 1; y <= BAR_TOP + 2; ++y) {
        put(s, tile, 0, y, y == BAR_TOP + 2 ? 't' : 'u');
        put(s, tile, 1, y, 't');
    }
    // A spot of rust, different per variant.
    if (v % 2 == 1) {
        put(s, tile, 6 + 5 * v, BAR_TOP + 1, 'w');
        put(s, tile, 7 + 5 * v, BAR_TOP + 2, 'w');
    }
}

// ---- objects -------------------------------------------------------------

// A cluster of three crystal prisms grown out of a lump of rock on the floor
// of the cell. Each prism is lit from the left: a bright edge, a light face,
// a dark face and a dark edge, tapering to a point.
struct Prism {
    int base_x;    // left edge of the prism at its foot
    int base_y;    // the row of its foot
    int length;    // rows from the foot to the tip
    int width;     // an even number of pixels
    int lean;      // pixels of sideways drift per eight rows, negative to the left
};

void draw_prism(Sheet& s, int tile, const Prism& p) {
    const int taper = p.width / 2;
    for (int i = 0; i < p.length; ++i) {
        const int from_tip = p.length - 1 - i;
        const int inset = from_tip < taper ? taper - 1 - from_tip : 0;
        const int left = p.base_x + p.lean * i / 8 + inset;
        const int right = p.base_x + p.lean * i / 8 + p.width - 1 - inset;
        const int middle = p.base_x + p.lean * i / 8 + p.width / 2;
        for (int x = left; x <= right; ++x) {
            char key = x < middle ? 'e' : 'G';
            if (x == left) key = 'k';
            else if (x == right) key = 'g';
            put(s, tile, x, p.base_y - i, key);
        }
    }
}

// The grey rock the crystals grow from, flat on the cell's floor.
const char* const CRYSTAL_ROCK[] = {
    "....vvvUUvv.......",
    "..vvUUUUUUUUuUvv..",
    ".vUUUuUUUUuUUUUUu.",
    "uUUUuuuuuUUuuuuuut",
};

void draw_object(Sheet& s, int tile, int v) {
    // The two side prisms lean outwards; the middle one, drawn last, stands in front.
    draw_prism(s, tile, {4, 20, 10, 4, -5});
    draw_prism(s, tile, {15, 20, 12, 4, 6});
    draw_prism(s, tile, {9, 21, 17, 6, 0});
    stamp(s, tile, 3, 20, CRYSTAL_ROCK, 4);
    // A glint on one face, not in the same place in every variant.
    static const int GLINT[VARIANTS][2] = {{10, 9}, {11, 12}, {5, 15}, {17, 13}};
    put(s, tile, GLINT[v][0], GLINT[v][1], 'W');
}

// A four-pointed star of light of the given reach, centred on (cx, cy).
void draw_star(Sheet& s, int tile, int cx, int cy, int reach) {
    for (int i = 1; i <= reach; ++i) {
        const char key = i == reach ? 'J' : (i * 2 > reach ? 'k' : 'W');
        put(s, tile, cx + i, cy, key);
        put(s, tile, cx - i, cy, key);
        put(s, tile, cx, cy + i, key);
        put(s, tile, cx, cy - i, key);
    }
    if (reach >= 3)
        for (int d = 1; d <= reach / 3; ++d) {
            put(s, tile, cx + d, cy + d, 'k');
            put(s, tile, cx - d, cy - d, 'k');
            put(s, tile, cx + d, cy - d, 'k');
            put(s, tile, cx - d, cy + d, 'k');
        }
    put(s, tile, cx, cy, 'W');
}

// In the editor: the crystals with a halo and a star, the one that may glow.
void draw_flashing_object(Sheet& s, int tile, int v) {
    // A dotted ring of light round the cluster, open at the floor.
    for (int y = 0; y < TILE - 3; ++y)
        for (int x = 0; x < TILE; ++x) {
            const int dx = x - 12, dy = y - 13;
            if (dx * dx + dy * dy >= 100 && dx * dx + dy * dy < 125 && (x + y) % 2 == 0) put(s, tile, x, y, 'j');
        }
    draw_object(s, tile, v);
    draw_star(s, tile, 17, 9, 4);
    draw_star(s, tile, 5, 11, 2);
}

// ---- editor markers ------------------------------------------------------

// Corner brackets in the marker colour round an actor drawn as it stands.
void draw_start_marker(Sheet& s, int tile, Actor actor, char colour) {
    KeyTile t;
    clear_key_tile(t);
    draw_actor_frame(t, actor, 0);
    place(s, tile, t);
    static const int CORNERS[4][2] = {{0, 0}, {TILE - 1, 0}, {0, TILE - 1}, {TILE - 1, TILE - 1}};
    for (const auto& c : CORNERS) {
        const int sx = c[0] == 0 ? 1 : -1, sy = c[1] == 0 ? 1 : -1;
        for (int i = 0; i < 4; ++i) {
            put(s, tile, c[0] + sx * i, c[1], colour);
            put(s, tile, c[0], c[1] + sy * i, colour);
        }
    }
}

// A brick with a crack through which two green eyes peer.
void draw_hidden_enemy(Sheet& s, int tile, int v) {
    draw_brick(s, tile, v, false);
    static const char* const PEEK[] = {
        "..rrrrrrrrr..",
        ".rKKKKKKKKKr.",
        "rKKZZKKKZZKKr",
        "rKKZWKKKZWKKr",
        ".rKKKKKKKKKr.",
        "..rrrrrrrrr..",
    };
    stamp(s, tile, 5, 8, PEEK, 6);
    // The spiral mark of what waits inside, scratched on the brick below.
    static const char* const MARK[] = {
        ".AAA.",
        "A...A",
        "A.A.A",
        "A.AA.",
        ".A...",
    };
    stamp(s, tile, 9, 16, MARK, 5);
}

// ---- shadows -------------------------------------------------------------

// The shadow a solid cell throws down and to the right: d = 1 the cell above,
// 2 the cell above-left, 4 the cell to the left.
void draw_shadow(Sheet& s, int tile, int d) {
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) {
            const bool from_above = (d & 1) && y < SHADOW_DEPTH && x >= SHADOW_DEPTH;
            const bool from_corner = (d & 2) && y < SHADOW_DEPTH && x < SHADOW_DEPTH;
            const bool from_left = (d & 4) && x < SHADOW_DEPTH && y >= SHADOW_DEPTH;
            if (from_above || from_corner || from_left) put(s, tile, x, y, 'z');
        }
}

// ---- pointer -------------------------------------------------------------

// An arrow whose tip is the tile's centre, the point the pointer stands for.
const char* const ARROW[] = {
    "K.........",
    "KK........",
    "KWK.......",
    "KWWK......",
    "KWWWK.....",
    "KWWWWK....",
    "KWWWWWK...",
    "KWWWWWWK..",
    "KWWWKKKK..",
    "KWKKWK....",
    "KK..KWK...",
    "K....KK...",
};

// ---- holes ---------------------------------------------------------------

// The open hole: dark inside, broken brick left at the sides and on the floor.
char open_hole_pixel(int x, int y) {
    const uint32_t n = noise(x, y, 300);
    const int side = std::min(x, TILE - 1 - x);
    const int rubble_sides = 1 + static_cast<int>(noise(y / 3, 0, 301) % 2);
    const int rubble_floor = 2 + static_cast<int>(noise(x / 3, 0, 302) % 2);
    if (side < rubble_sides || y >= TILE - rubble_floor) return n % 3 == 0 ? 'q' : (n % 3 == 1 ? 'R' : 'r');
    if (y < 3) return 'z';
    return n % 17 == 0 ? 'b' : 'a';
}

// Stage k (0..5) of digging: the hole grows down from the top of the brick
// with a ragged edge; chips fly off it. Stage 5 is the open hole, which covers
// the whole cell.
void draw_hole_stage(Sheet& s, int tile, int k) {
    if (k == HOLE_STAGES - 1) {
        for (int y = 0; y < TILE; ++y)
            for (int x = 0; x < TILE; ++x) put(s, tile, x, y, open_hole_pixel(x, y));
        return;
    }
    const int depth = 3 + 4 * k;
    const int half_width = 5 + 2 * k;
    for (int x = 0; x < TILE; ++x) {
        const int from_centre = std::abs(2 * x - (TILE - 1)) / 2;
        if (from_centre > half_width) continue;
        const int ragged = static_cast<int>(noise(x, k, 310) % 3);
        const int bottom = depth - ragged - (from_centre * 3 > half_width * 2 ? 2 : 0);
        for (int y = 0; y < bottom; ++y) put(s, tile, x, y, open_hole_pixel(std::max(x, 2), y));
        put(s, tile, x, bottom, 'r');
    }
    // Chips thrown up out of the brick.
    for (int i = 0; i < 3; ++i) {
        const int x = 6 + static_cast<int>(noise(i, k, 320) % 12);
        const int y = static_cast<int>(noise(i, k, 321) % 3);
        if (k < 4) put(s, tile, x, y, i == 0 ? 'Q' : 'q');
    }
}

// ---- play-field frame ----------------------------------------------------

// A riveted steel girder ten pixels wide hugging the field; depth 0 is its
// outer edge, 9 the edge against the field.
constexpr int BAND = 10;
char band_pixel(int depth, int along) {
    static const char PROFILE[BAND] = {'t', 'U', 'v', 'U', 'u', 'u', 'u', 'u', 't', 'K'};
    const int r = along % 12;
    if ((r == 5 || r == 6) && (depth == 5 || depth == 6)) return (r == 5 && depth == 5) ? 'v' : (r == 6 && depth == 6 ? 't' : 'U');
    return PROFILE[depth];
}

void draw_frame_edge(Sheet& s, int tile, bool horizontal, bool inner_at_high_end) {
    for (int a = 0; a < TILE; ++a)
        for (int d = 0; d < BAND; ++d) {
            const int across = inner_at_high_end ? TILE - BAND + d : BAND - 1 - d;
            if (horizontal) put(s, tile, a, across, band_pixel(d, a));
            else put(s, tile, across, a, band_pixel(d, a));
        }
}

// A corner: the two girders meet at a mitre, with a bolted plate on the joint.
void draw_frame_corner(Sheet& s, int tile, bool right, bool bottom) {
    for (int y = 0; y < BAND; ++y)
        for (int x = 0; x < BAND; ++x) {
            const int depth = std::min(x, y);
            const int px = right ? BAND - 1 - x : TILE - BAND + x;
            const int py = bottom ? BAND - 1 - y : TILE - BAND + y;
            put(s, tile, px, py, band_pixel(depth, 0));
        }
    const int ox = right ? 1 : TILE - BAND + 3, oy = bottom ? 1 : TILE - BAND + 3;
    static const char* const PLATE[] = {
        "vvvvv.",
        "vUUUUt",
        "vUvtUt",
        "vUttUt",
        "vUUUUt",
        ".ttttt",
    };
    stamp(s, tile, ox, oy, PLATE, 6);
}

// ---- bonus item ----------------------------------------------------------

// A great cut diamond, worth 10,000, glittering.
const char* const DIAMOND[] = {
    "....iiiiiiiiii....",
    "...iJJjJJJjjJJi...",
    "..iJWJjjJjjjJjji..",
    ".iJJJjjjJjjjjJjji.",
    "iiiiiiiiiiiiiiiiii",
    "ijJJjjjjJjjjjjjjii",
    ".ijJJjjjJjjjjjjii.",
    "..ijJjjjJjjjjjii..",
    "...ijJjjJjjjjii...",
    "....ijJjJjjjii....",
    ".....ijJJjjii.....",
    "......ijJjii......",
    ".......ijii.......",
    "........ii........",
};

void draw_bonus(Sheet& s) {
    stamp(s, BONUS_TILE, 3, 7, DIAMOND, 14);
    draw_star(s, BONUS_TILE, 19, 5, 3);
    draw_star(s, BONUS_TILE, 4, 19, 2);
    put(s, BONUS_TILE, 9, 3, 'J');
}

// ---- graphics editor tool icons ------------------------------------------

// Fourteen 12 x 12 cells, two per row of a tile: undo, line, select,
// rectangle, fill, a blank tool, brush, clear, then the six brush shapes.
// Each icon is 11 x 11, the part of the cell the editor inverts when chosen.
const char* const TOOL_ICONS[8][11] = {
    {// undo: a hooked arrow turning back
     "...........", "...W.......", "..WW.......", ".WWWWWWW...", "..WW....W..", "...W.....W.",
     ".........W.", ".........W.", "........W..", "....WWWW...", "..........."},
    {// line
     "...........", ".........W.", "........W..", ".......W...", "......W....", ".....W.....",
     "....W......", "...W.......", "..W........", ".W.........", "..........."},
    {// select: a dashed frame
     "...........", ".WW.WW.WW..", ".W......W..", "...........", ".W......W..", ".W......W..",
     "...........", ".W......W..", ".WW.WW.WW..", "...........", "..........."},
    {// rectangle
     "...........", "...........", ".WWWWWWWWW.", ".W5555555W.", ".W5555555W.", ".W5555555W.",
     ".W5555555W.", ".W5555555W.", ".WWWWWWWWW.", "...........", "..........."},
    {// fill: a tipped pot pouring
     "...........", "....W......", "...W.W.....", "..W...W....", ".W.555.W...", "W.55555.W..",
     ".W.555.W.5.", "..W...W..5.", "...W.W..555", "....W...555", "..........."},
    {// the blank tool: an empty frame
     "...........", "...........", "...........", "...........", "...........", ".....2.....",
     "...........", "...........", "...........", "...........", "..........."},
    {// brush
     "...........", ".........WW", "........WW.", ".......WW..", "...........", ".....2.....",
     "...........", ".....2.....", "..555......", ".555.......", "55........."},
    {// clear: a cross
     "...........", ".W.......W.", "..W.....W..", "...W...W...", "....W.W....", ".....W.....",
     "....W.W....", "...W...W...", "..W.....W..", ".W.......W.", "..........."},
};

// The footprints of brush shapes 1..6, as the brush paints them.
bool in_shape(int shape, int dx, int dy) {
    switch (shape) {
    case 1: return dx == 0 && dy == 0;
    case 2: return dx >= 0 && dx <= 1 && dy >= 0 && dy <= 1;
    case 3: return std::abs(dx) <= 1 && std::abs(dy) <= 1;
    case 4: return dx >= -1 && dx <= 2 && dy >= -1 && dy <= 2;
    case 5: return std::abs(dx) <= 2 && std::abs(dy) <= 2 && !(std::abs(dx) == 2 && std::abs(dy) == 2);
    case 6:
        return (std::abs(dx) <= 2 && std::abs(dy) <= 2) || (std::abs(dx) <= 1 && std::abs(dy) == 3) ||
               (std::abs(dy) <= 1 && std::abs(dx) == 3);
    default: return false;
    }
}

void draw_tool_cell(Sheet& s, int cell, const char* const* icon, int shape) {
    constexpr int CELL = 12;
    const int tile = TOOL_TILES[cell / 4];
    const int ox = CELL * (cell % 2), oy = CELL * ((cell / 2) % 2);
    if (icon != nullptr) {
        stamp(s, tile, ox, oy, icon, 11);
        return;
    }
    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -5; dx <= 5; ++dx)
            if (in_shape(shape, dx, dy)) put(s, tile, ox + 5 + dx, oy + 5 + dy, 'W');
}

void draw_tool_icons(Sheet& s) {
    for (int cell = 0; cell < 8; ++cell) draw_tool_cell(s, cell, TOOL_ICONS[cell], 0);
    for (int shape = 1; shape <= 6; ++shape) draw_tool_cell(s, 7 + shape, nullptr, shape);
}

}  // namespace

void draw_background_set(Sheet& s) {
    for (int v = 0; v < VARIANTS; ++v) {
        draw_empty(s, tile_of(EMPTY, v), v);
        draw_brick(s, tile_of(BRICK, v), v, false);
        draw_solid(s, tile_of(SOLID, v), v);
        draw_ladder(s, tile_of(LADDER, v), v, false);
        draw_bar(s, tile_of(BAR, v), v);
        draw_brick(s, tile_of(TRAP_BRICK, v), v, true);
        draw_ladder(s, tile_of(ESCAPE_LADDER, v), v, true);
        draw_object(s, tile_of(OBJECT, v), v);
        draw_start_marker(s, tile_of(ENEMY_START, v), ACTOR_ENEMY, 'm');
        draw_start_marker(s, tile_of(HERO_START, v), ACTOR_HERO, 'n');
        draw_hidden_enemy(s, tile_of(HIDDEN_ENEMY, v), v);
        draw_flashing_object(s, tile_of(FLASHING_OBJECT, v), v);
    }
    for (int d = 1; d <= 7; ++d) draw_shadow(s, SHADOW_BASE + d, d);
    for (int k = 0; k < 4; ++k) draw_star(s, SPARKLE_FIRST + k, 12, 15, 2 + 2 * k);
    stamp(s, POINTER_TILE, 12, 12, ARROW, 12);
    for (int k = 0; k < HOLE_STAGES; ++k) draw_hole_stage(s, HOLE_FIRST + k, k);
    draw_frame_corner(s, FRAME_TOP_LEFT, false, false);
    draw_frame_edge(s, FRAME_TOP, true, true);
    draw_frame_corner(s, FRAME_TOP_RIGHT, true, false);
    draw_frame_edge(s, FRAME_LEFT, false, true);
    draw_frame_edge(s, FRAME_RIGHT, false, false);
    draw_frame_corner(s, FRAME_BOTTOM_LEFT, false, true);
    draw_frame_edge(s, FRAME_BOTTOM, true, false);
    draw_frame_corner(s, FRAME_BOTTOM_RIGHT, true, true);
    draw_bonus(s);
    draw_tool_icons(s);
    draw_font_sheet(s);
}

}  // namespace artwork
