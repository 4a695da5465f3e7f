#include "make_artwork/character_sets.h"

#include <cmath>

#include "make_artwork/figure.h"
#include "make_artwork/tool_icons.h"

namespace artwork {

namespace {

constexpr float PI = 3.14159265f;
constexpr int CYCLE = 12;  // frames in one loop of a movement
constexpr int DIG_FRAMES = 6;

enum FrameGroup {
    STANDING = 0,
    RUN_LEFT = 12,
    RUN_RIGHT = 24,
    BAR_LEFT = 36,
    BAR_RIGHT = 48,
    FALLING = 60,
    CLIMBING = 72,
    DIG_LEFT = 84,
    DIG_RIGHT = 90,
};

// Colour indices of a character set (after the shared ones).
constexpr uint8_t C_SKIN = FIRST_SET_COLOUR;
constexpr uint8_t C_SKIN_SHADE = FIRST_SET_COLOUR + 1;
constexpr uint8_t C_BODY = FIRST_SET_COLOUR + 2;
constexpr uint8_t C_BODY_SHADE = FIRST_SET_COLOUR + 3;
constexpr uint8_t C_LEGS = FIRST_SET_COLOUR + 4;
constexpr uint8_t C_LEGS_SHADE = FIRST_SET_COLOUR + 5;
constexpr uint8_t C_BOOTS = FIRST_SET_COLOUR + 6;
constexpr uint8_t C_HEAD = FIRST_SET_COLOUR + 7;
constexpr uint8_t C_HEAD_SHADE = FIRST_SET_COLOUR + 8;
constexpr uint8_t C_ACCENT = FIRST_SET_COLOUR + 9;
constexpr uint8_t C_TOOL = FIRST_SET_COLOUR + 10;

struct Rgb {
    uint8_t r, g, b;
};

struct CharacterLook {
    Build build;
    Rgb skin, skin_shade, body, body_shade, legs, legs_shade, boots, head, head_shade, accent, tool;
    uint8_t eye;  // a shared colour
};

// The phase of frame i in a twelve-frame loop: the last frame leads back into the first.
float phase(int i) { return 2 * PI * static_cast<float>(i) / CYCLE; }

Pose base_pose() {
    Pose p{};
    p.view = View::SIDE;
    p.hip = {12, 15};
    p.shoulder = {12, 9};
    return p;
}

// Standing: feet a little apart, a slow breath over the loop.
Pose standing(int i) {
    Pose p = base_pose();
    const float breath = (i >= 3 && i < 9) ? 1.0f : 0.0f;
    p.shoulder.y -= breath;
    p.hand_near = {13.5f, 17.5f - breath};
    p.hand_far = {10.5f, 17.5f - breath};
    p.foot_near = {14, 23};
    p.foot_far = {10, 23};
    return p;
}

// Running: a full stride with each foot per loop; frame 0 has both feet down.
Pose running(int i) {
    Pose p = base_pose();
    const float a = phase(i);
    const float bob = std::fabs(std::sin(a)) > 0.7f ? 1.0f : 0.0f;
    p.hip = {12, 15 - bob};
    p.shoulder = {13.5f, 9 - bob};
    p.foot_near = {12 + 5 * std::cos(a), 23 - 3 * std::fmax(0.0f, -std::sin(a))};
    p.foot_far = {12 - 5 * std::cos(a), 23 - 3 * std::fmax(0.0f, std::sin(a))};
    p.hand_near = {13.5f - 4 * std::cos(a), 15.5f - bob - std::fabs(std::cos(a))};
    p.hand_far = {13.5f + 4 * std::cos(a), 15.5f - bob - std::fabs(std::cos(a))};
    return p;
}

// Hand over hand along a bar at the top of the cell, legs swinging below.
Pose on_bar(int i) {
    Pose p = base_pose();
    const float a = phase(i);
    // Hung low enough that the hands show above the head.
    p.shoulder = {12, 10.5f};
    p.hip = {12, 16.5f};
    p.hand_near = {14 + 3.5f * std::sin(a), 3};
    p.hand_far = {10 - 3.5f * std::sin(a), 3};
    p.foot_near = {13 + 1.5f * std::sin(a), 23};
    p.foot_far = {11 + 1.5f * std::sin(a + 0.8f), 23};
    return p;
}

// Falling: arms thrown up and flailing, knees drawn up.
Pose falling(int i) {
    Pose p = base_pose();
    const float a = phase(i);
    p.hip = {12, 14};
    p.shoulder = {12, 8};
    p.hand_near = {19, 5 + 2 * std::sin(a)};
    p.hand_far = {5, 5 - 2 * std::sin(a)};
    p.foot_near = {15, 21 + std::sin(a)};
    p.foot_far = {9, 20 - std::sin(a)};
    return p;
}

// Climbing, seen from behind: hands and feet take turns on the rungs.
Pose climbing(int i) {
    Pose p = base_pose();
    const float s = std::sin(phase(i));
    p.view = View::BACK;
    p.hip = {12, 14};
    p.hand_near = {16, 3 + 3 * (1 + s)};
    p.hand_far = {8, 3 + 3 * (1 - s)};
    p.foot_near = {14, 23 - 2 * (1 - s)};
    p.foot_far = {10, 23 - 2 * (1 + s)};
    return p;
}

// Digging to the lower right: the pick rises behind, swings over and bites
// into the brick diagonally below, then comes back.
Pose digging(int k, bool with_pick) {
    static const Point grips[DIG_FRAMES] = {{10, 6}, {13, 4}, {17, 8}, {18, 14}, {17, 16}, {15, 12}};
    static const Point heads[DIG_FRAMES] = {{5, 2}, {12, 0}, {22, 5}, {22, 21}, {21, 23}, {20, 9}};
    Pose p = base_pose();
    p.hip = {11, 15};
    p.shoulder = {13.5f, 10};
    p.foot_near = {15, 23};
    p.foot_far = {8, 23};
    p.hand_near = grips[k];
    p.hand_far = {grips[k].x - 1, grips[k].y + 1};
    p.holds_pick = with_pick;
    p.pick_head = heads[k];
    return p;
}

void put_frame(Picture* p, int tile, const FigureStyle& style, const Pose& pose, bool mirrored) {
    Tile t;
    clear_tile(&t);
    draw_figure(&t, style, pose);
    if (mirrored) mirror_left_right(&t);
    put_tile(p, tile, t);
}

void draw_character_set(Picture* p, const CharacterLook& look) {
    begin_picture(p);
    const Rgb* colours[] = {&look.skin, &look.skin_shade, &look.body, &look.body_shade, &look.legs, &look.legs_shade,
                            &look.boots, &look.head, &look.head_shade, &look.accent, &look.tool};
    for (int i = 0; i < 11; ++i) define_colour(p, static_cast<uint8_t>(C_SKIN + i), colours[i]->r, colours[i]->g, colours[i]->b);
    define_inverse_colours(p);
    const FigureStyle style{look.build, C_SKIN, C_SKIN_SHADE, C_BODY, C_BODY_SHADE, C_LEGS, C_LEGS_SHADE,
                            C_BOOTS, C_HEAD, C_HEAD_SHADE, look.eye, C_ACCENT, C_TOOL};
    const bool digs = look.build == Build::MINER;
    for (int i = 0; i < CYCLE; ++i) {
        put_frame(p, STANDING + i, style, standing(i), false);
        put_frame(p, RUN_LEFT + i, style, running(i), true);
        put_frame(p, RUN_RIGHT + i, style, running(i), false);
        put_frame(p, BAR_LEFT + i, style, on_bar(i), true);
        put_frame(p, BAR_RIGHT + i, style, on_bar(i), false);
        put_frame(p, FALLING + i, style, falling(i), false);
        put_frame(p, CLIMBING + i, style, climbing(i), false);
    }
    for (int k = 0; k < DIG_FRAMES; ++k) {
        put_frame(p, DIG_LEFT + k, style, digging(k, digs), true);
        put_frame(p, DIG_RIGHT + k, style, digging(k, digs), false);
    }
}

}  // namespace

// The hero: a slim miner in blue, yellow helmet with a lamp, pick in hand.
void draw_hero_set(Picture* p) {
    const CharacterLook look{Build::MINER,
                             {240, 184, 140}, {190, 130, 96},  {58, 110, 222}, {34, 66, 150}, {40, 80, 170},
                             {24, 48, 110},   {110, 70, 30},   {250, 210, 40}, {180, 140, 20}, {255, 255, 255},
                             {176, 120, 56},  INK};
    draw_character_set(p, look);
}

// The main enemy: a broad hooded figure in red, eyes glowing in the hood.
void draw_enemy_set(Picture* p) {
    const CharacterLook look{Build::HOODED,
                             {150, 168, 120}, {96, 112, 80},  {212, 40, 52},  {128, 18, 30},  {160, 30, 44},
                             {104, 20, 30},   {46, 48, 60},   {212, 40, 52},  {128, 18, 30},  {255, 240, 140},
                             {110, 70, 30},   INK};
    draw_character_set(p, look);
}

// The hidden enemy: a spindly round-headed sprite in teal and purple with spiral eyes.
void draw_hidden_enemy_set(Picture* p) {
    const CharacterLook look{Build::SPRITE,
                             {130, 240, 210}, {40, 160, 140}, {150, 70, 200}, {96, 40, 140},  {176, 110, 236},
                             {124, 70, 184},  {20, 110, 100}, {40, 200, 170}, {20, 110, 100}, {0, 0, 0},
                             {110, 70, 30},   WHITE};
    draw_character_set(p, look);
}

}  // namespace artwork
