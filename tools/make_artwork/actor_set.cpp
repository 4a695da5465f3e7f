// The hero, the main enemy and the hidden enemy: one frame layout, one set of
// movements, three costumes.
#include <cmath>

#include "make_artwork/artwork.h"
#include "make_artwork/figure.h"

namespace artwork {

namespace {

constexpr float PI = 3.14159265f;
constexpr int CYCLE = 12;  // frames per loop; a loop covers two cells of movement

// First tile of each animation group in every actor set.
constexpr int STANDING = 0;
constexpr int RUN_LEFT = 12;
constexpr int RUN_RIGHT = 24;
constexpr int BAR_LEFT = 36;
constexpr int BAR_RIGHT = 48;
constexpr int FALLING = 60;
constexpr int CLIMBING = 72;
constexpr int DIG_LEFT = 84;
constexpr int DIG_RIGHT = 90;
constexpr int DIG_FRAMES = 6;

// Heights in the tile. The actor stands on the cell below its square, so the
// soles are on the last row; a hanging actor grips the bar, which the
// background draws on rows 2 and 3 of its cell.
constexpr float SOLE_Y = 22.6f;
constexpr float BAR_GRIP_Y = 2.8f;
constexpr float CENTRE_X = 12.0f;

// ---- heads ---------------------------------------------------------------

const char* const HERO_SIDE[] = {
    "..ooooo..",
    ".oYYyyyo.",
    "oYyyyyyyoW",
    "ooooooooooo",
    ".osssKsso",
    ".ossssss.",
    ".oSsssSo.",
    "..ooooo..",
};
const char* const HERO_FRONT[] = {
    "..ooooo..",
    ".oYYWYyo.",
    "oyyyyyyyo",
    "ooooooooo",
    "osKsssKso",
    "ossssssso",
    ".oSsSsSo.",
    "..ooooo..",
};
const char* const HERO_FRONT_BLINK[] = {
    "..ooooo..",
    ".oYYWYyo.",
    "oyyyyyyyo",
    "ooooooooo",
    "ossssssso",
    "oSKsssKSo",
    ".oSsSsSo.",
    "..ooooo..",
};
const char* const HERO_FRONT_ALARMED[] = {
    "..ooooo..",
    ".oYYWYyo.",
    "oyyyyyyyo",
    "ooooooooo",
    "oWKsssKWo",
    "ossssssso",
    ".oSsKsSo.",
    "..ooooo..",
};
const char* const HERO_BACK[] = {
    "..ooooo..",
    ".oYYYyyo.",
    "oyyyyyyyo",
    "ooooooooo",
    "oEEEEEEEo",
    "oSEEEEESo",
    ".oSEEESo.",
    "..ooooo..",
};

const char* const ENEMY_SIDE[] = {
    "......M..",
    ".....MM..",
    "...ffMff.",
    "..fIIIIIf",
    ".fIIIIIhf",
    ".fIIIIIIf",
    ".fIIIfMMf",
    "..fIIIIf.",
    "...ffff..",
};
const char* const ENEMY_FRONT[] = {
    "M.......M",
    "MM.....MM",
    ".MfffffM.",
    "fIIIIIIIf",
    "fIhhIhhIf",
    "fIIIIIIIf",
    "fIfMfMfIf",
    ".fIIIIIf.",
    "..fffff..",
};
const char* const ENEMY_FRONT_BLINK[] = {
    "M.......M",
    "MM.....MM",
    ".MfffffM.",
    "fIIIIIIIf",
    "fIffIffIf",
    "fIIIIIIIf",
    "fIfMfMfIf",
    ".fIIIIIf.",
    "..fffff..",
};
const char* const ENEMY_FRONT_ALARMED[] = {
    "M.......M",
    "MM.....MM",
    ".MfffffM.",
    "fIhhIhhIf",
    "fIhKIKhIf",
    "fIIIIIIIf",
    "fIIfffIIf",
    ".fIfMfIf.",
    "..fffff..",
};
const char* const ENEMY_BACK[] = {
    "M.......M",
    "MM.....MM",
    ".MfffffM.",
    "fFFFFFFFf",
    "fFIIIIIFf",
    "fFFFFFFFf",
    "fFFFFFFFf",
    ".fFFFFFf.",
    "..fffff..",
};

const char* const SPIRAL_SIDE[] = {
    "...Z.....",
    "....V....",
    "..lllll..",
    ".lVVVVZl.",
    "lVVVVWWVl",
    "lVVVVWKVl",
    "lVVVVVVVl",
    ".lVVVVAl.",
    "..lllll..",
};
const char* const SPIRAL_FRONT[] = {
    "....Z....",
    "....V....",
    "..lllll..",
    ".lVZZVVl.",
    "lVWWVWWVl",
    "lVWKVWKVl",
    "lVVVVVVVl",
    ".lVAAAVl.",
    "..lllll..",
};
const char* const SPIRAL_FRONT_BLINK[] = {
    "....Z....",
    "....V....",
    "..lllll..",
    ".lVZZVVl.",
    "lVVVVVVVl",
    "lVllVllVl",
    "lVVVVVVVl",
    ".lVAAAVl.",
    "..lllll..",
};
const char* const SPIRAL_FRONT_ALARMED[] = {
    "....Z....",
    "....V....",
    "..lllll..",
    ".lWWVWWl.",
    "lWKWVWKWl",
    "lVWWVWWVl",
    "lVVVVVVVl",
    ".lVVAVVl.",
    "..lllll..",
};
const char* const SPIRAL_BACK[] = {
    "....Z....",
    "....V....",
    "..lllll..",
    ".lVZZVVl.",
    "lVVVVVVVl",
    "lVTVVVTVl",
    "lVVTTTVVl",
    ".lVVVVVl.",
    "..lllll..",
};

// ---- costumes ------------------------------------------------------------

// The hero: a quarry worker in a yellow hard hat with a lamp, blue shirt,
// dark work trousers and boots; slim and upright.
const Costume HERO = {
    'o', 'B', 'C', 'B', 's', 'D', 'E', 'E', BODY_SLIM, 0.9f, 1.05f, 2.1f,
    {HERO_SIDE, HERO_FRONT, HERO_FRONT_BLINK, HERO_FRONT_ALARMED, HERO_BACK, 9, 8},
    CLEAR, CLEAR, CLEAR,
};

// The main enemy: a crimson, horned brute with glowing eyes, broad shoulders
// and a purple cape.
const Costume ENEMY = {
    'f', 'I', 'L', 'F', 'L', 'F', 'f', CLEAR, BODY_BROAD, 1.1f, 1.2f, 2.7f,
    {ENEMY_SIDE, ENEMY_FRONT, ENEMY_FRONT_BLINK, ENEMY_FRONT_ALARMED, ENEMY_BACK, 9, 9},
    'O', 'P', CLEAR,
};

// The hidden enemy: a round green sprite with a feeler and a spiral on its belly.
const Costume SPIRAL = {
    'l', 'V', 'Z', 'T', 'Z', 'T', 'l', CLEAR, BODY_ROUND, 0.8f, 0.9f, 4.2f,
    {SPIRAL_SIDE, SPIRAL_FRONT, SPIRAL_FRONT_BLINK, SPIRAL_FRONT_ALARMED, SPIRAL_BACK, 9, 9},
    CLEAR, CLEAR, 'A',
};

// ---- poses ---------------------------------------------------------------

float phase(int frame) { return 2 * PI * static_cast<float>(frame) / CYCLE; }

// Standing, seen from the front: a slow breath and a blink near the end.
Pose standing_pose(int frame) {
    const float breath = 0.5f - 0.5f * std::cos(phase(frame));
    Pose p{};
    p.view = VIEW_FRONT;
    p.hip = {CENTRE_X, 15.5f};
    p.neck = {CENTRE_X, 9.5f + breath * 0.6f};
    p.head = {CENTRE_X, 5.0f + breath * 0.6f};
    p.far_elbow = {CENTRE_X - 3.5f, 12.5f};
    p.far_hand = {CENTRE_X - 4.0f, 15.5f - breath * 0.5f};
    p.near_elbow = {CENTRE_X + 3.5f, 12.5f};
    p.near_hand = {CENTRE_X + 4.0f, 15.5f - breath * 0.5f};
    p.far_knee = {CENTRE_X - 2.0f, 19.0f};
    p.far_foot = {CENTRE_X - 2.5f, SOLE_Y};
    p.near_knee = {CENTRE_X + 2.0f, 19.0f};
    p.near_foot = {CENTRE_X + 2.5f, SOLE_Y};
    p.blink = frame == 9 || frame == 10;
    return p;
}

// Running: frame 0 is also the pose at rest (the game shows it when the actor
// stops), so it has both feet down, half a stride apart.
Pose running_pose(int frame, float dir) {
    const float a = phase(frame) + PI / 2;
    const float stride = 4.2f;
    const float bob = 0.5f - 0.5f * std::cos(2 * a);  // low at the widest stride
    Pose p{};
    p.view = dir < 0 ? VIEW_LEFT : VIEW_RIGHT;
    p.hip = {CENTRE_X, 15.0f + bob * 0.8f};
    p.neck = {CENTRE_X + dir * 1.0f, 9.0f + bob * 0.8f};
    p.head = {CENTRE_X + dir * 1.2f, 4.5f + bob * 0.8f};
    auto leg = [&](float s, float c, Point& knee, Point& foot) {
        const float lift = c > 0 ? 2.4f * c * std::fabs(std::cos(a)) : 0.0f;
        foot = {CENTRE_X + dir * stride * s, SOLE_Y - lift};
        knee = {(p.hip.x + foot.x) / 2 + dir * (1.2f + lift * 0.5f), (p.hip.y + foot.y) / 2 - 0.3f};
    };
    // A leg lifts while it swings forward.
    leg(std::sin(a), std::cos(a), p.near_knee, p.near_foot);
    leg(-std::sin(a), -std::cos(a), p.far_knee, p.far_foot);
    auto arm = [&](float s, Point& elbow, Point& hand) {
        elbow = {p.neck.x - dir * 2.6f * s - dir * 0.4f, p.neck.y + 3.2f};
        hand = {p.neck.x - dir * 3.6f * s + dir * 1.4f, p.neck.y + 5.0f - 0.8f * std::fabs(s)};
    };
    arm(std::sin(a), p.near_elbow, p.near_hand);
    arm(-std::sin(a), p.far_elbow, p.far_hand);
    return p;
}

// Hand over hand along a bar: the hands hold on rows 2..3, the body hangs below
// and sways a little; the leading hand reaches forward while the other follows.
Pose bar_pose(int frame, float dir) {
    const float a = phase(frame) + PI / 2;
    const float sway = std::sin(2 * a) * 0.6f;
    Pose p{};
    p.view = dir < 0 ? VIEW_LEFT : VIEW_RIGHT;
    p.face_between_arms = true;
    p.neck = {CENTRE_X + sway * 0.5f, 10.0f};
    p.hip = {CENTRE_X - dir * 0.3f + sway, 16.0f};
    p.head = {CENTRE_X + dir * 1.0f + sway * 0.5f, 7.0f};
    auto arm = [&](float s, float c, Point& elbow, Point& hand) {
        const float lift = c > 0 ? 1.2f * c : 0.0f;
        hand = {CENTRE_X + dir * (0.5f + 3.8f * s), BAR_GRIP_Y - lift};
        elbow = {(p.neck.x + hand.x) / 2 + dir * 0.8f, (p.neck.y + 1.0f + hand.y) / 2};
    };
    arm(std::sin(a), std::cos(a), p.near_elbow, p.near_hand);
    arm(-std::sin(a), -std::cos(a), p.far_elbow, p.far_hand);
    const float kick = std::sin(a) * 1.2f;
    p.near_knee = {p.hip.x + dir * (0.8f + kick * 0.5f), 19.5f};
    p.near_foot = {p.hip.x + dir * (kick - 0.5f), SOLE_Y - 0.3f};
    p.far_knee = {p.hip.x + dir * (0.6f - kick * 0.5f), 19.5f};
    p.far_foot = {p.hip.x + dir * (-kick - 1.5f), SOLE_Y - 0.8f};
    return p;
}

// Falling, seen from the front: arms up and waving, knees drawn up.
Pose falling_pose(int frame) {
    const float a = phase(frame);
    Pose p{};
    p.view = VIEW_FRONT;
    p.alarmed = true;
    p.hip = {CENTRE_X, 15.0f};
    p.neck = {CENTRE_X, 9.5f};
    p.head = {CENTRE_X, 5.5f};
    p.far_hand = {CENTRE_X - 6.5f - std::cos(a), 3.0f + 1.5f * std::sin(a)};
    p.near_hand = {CENTRE_X + 6.5f + std::cos(a), 3.0f - 1.5f * std::sin(a)};
    p.far_elbow = {CENTRE_X - 5.5f, 7.5f + 0.5f * std::sin(a)};
    p.near_elbow = {CENTRE_X + 5.5f, 7.5f - 0.5f * std::sin(a)};
    p.far_knee = {CENTRE_X - 4.0f, 18.0f + 0.8f * std::sin(a)};
    p.far_foot = {CENTRE_X - 3.0f, 21.8f + 0.6f * std::sin(a)};
    p.near_knee = {CENTRE_X + 4.0f, 18.0f - 0.8f * std::sin(a)};
    p.near_foot = {CENTRE_X + 3.0f, 21.8f - 0.6f * std::sin(a)};
    return p;
}

// Climbing, seen from behind: the hands take the rungs in turn, the feet follow.
// Frame 0 (at rest on the ladder) has both hands level.
Pose climbing_pose(int frame) {
    const float a = phase(frame);
    const float s = std::sin(a);
    Pose p{};
    p.view = VIEW_BACK;
    p.hip = {CENTRE_X, 16.0f};
    p.neck = {CENTRE_X, 10.0f};
    p.head = {CENTRE_X, 6.0f};
    p.far_hand = {CENTRE_X - 5.5f, 4.5f - 3.0f * s};
    p.near_hand = {CENTRE_X + 5.5f, 4.5f + 3.0f * s};
    p.far_elbow = {CENTRE_X - 6.0f, (p.far_hand.y + 11.0f) / 2 + 1.0f};
    p.near_elbow = {CENTRE_X + 6.0f, (p.near_hand.y + 11.0f) / 2 + 1.0f};
    p.far_foot = {CENTRE_X - 3.5f, SOLE_Y - 1.5f + 1.5f * s};
    p.near_foot = {CENTRE_X + 3.5f, SOLE_Y - 1.5f - 1.5f * s};
    p.far_knee = {CENTRE_X - 4.5f, p.far_foot.y - 3.5f};
    p.near_knee = {CENTRE_X + 4.5f, p.near_foot.y - 3.5f};
    return p;
}

// Digging towards the lower side: raise the pick, strike at the brick below
// the neighbouring cell, pull back. Six frames, two game ticks each.
Pose digging_pose(int frame, float dir) {
    struct Swing {
        float hand_x, hand_y, head_x, head_y, crouch;
    };
    // Hand and blade positions relative to the body, for a body facing right.
    static const Swing SWING[DIG_FRAMES] = {
        {1.5f, 8.0f, -3.0f, 1.5f, 0.0f},  // pick raised over the shoulder
        {3.0f, 6.5f, 2.0f, 0.5f, 0.0f},   // swinging over the head
        {6.0f, 10.0f, 11.5f, 6.5f, 0.6f}, // coming down in front
        {7.0f, 14.0f, 11.5f, 21.0f, 1.4f},// the blade bites at the foot of the next cell
        {6.0f, 13.5f, 11.0f, 19.5f, 1.2f},// working it loose
        {4.0f, 11.5f, 9.0f, 9.0f, 0.5f},  // lifting it out
    };
    const Swing& s = SWING[frame];
    Pose p{};
    p.view = dir < 0 ? VIEW_LEFT : VIEW_RIGHT;
    p.hip = {CENTRE_X - dir * 0.5f, 15.5f + s.crouch * 0.5f};
    p.neck = {CENTRE_X + dir * (0.5f + s.crouch), 9.5f + s.crouch};
    p.head = {CENTRE_X + dir * (1.0f + s.crouch * 1.2f), 5.0f + s.crouch};
    p.near_hand = {CENTRE_X + dir * s.hand_x, s.hand_y};
    p.near_elbow = {(p.neck.x + p.near_hand.x) / 2 - dir * 0.5f, (p.neck.y + 1.0f + p.near_hand.y) / 2 + 1.0f};
    p.far_hand = {p.near_hand.x - dir * 1.0f, p.near_hand.y + 0.5f};
    p.far_elbow = {p.near_elbow.x - dir * 1.0f, p.near_elbow.y};
    p.near_knee = {CENTRE_X + dir * (3.0f + s.crouch), 19.0f};
    p.near_foot = {CENTRE_X + dir * 4.0f, SOLE_Y};
    p.far_knee = {CENTRE_X - dir * 2.0f, 19.0f};
    p.far_foot = {CENTRE_X - dir * 3.5f, SOLE_Y};
    p.pick = true;
    p.pick_head = {CENTRE_X + dir * s.head_x, s.head_y};
    return p;
}

const Costume& costume_of(Actor actor) {
    switch (actor) {
    case ACTOR_HERO: return HERO;
    case ACTOR_ENEMY: return ENEMY;
    case ACTOR_HIDDEN: break;
    }
    return SPIRAL;
}

}  // namespace

void draw_actor_frame(KeyTile& t, Actor actor, int frame) {
    const Costume& c = costume_of(actor);
    Pose p{};
    if (frame < RUN_LEFT) p = standing_pose(frame - STANDING);
    else if (frame < RUN_RIGHT) p = running_pose(frame - RUN_LEFT, -1);
    else if (frame < BAR_LEFT) p = running_pose(frame - RUN_RIGHT, 1);
    else if (frame < BAR_RIGHT) p = bar_pose(frame - BAR_LEFT, -1);
    else if (frame < FALLING) p = bar_pose(frame - BAR_RIGHT, 1);
    else if (frame < CLIMBING) p = falling_pose(frame - FALLING);
    else if (frame < DIG_LEFT) p = climbing_pose(frame - CLIMBING);
    else if (frame < DIG_RIGHT) p = digging_pose(frame - DIG_LEFT, -1);
    else p = digging_pose(frame - DIG_RIGHT, 1);
    if (actor != ACTOR_HERO && p.pick) {
        p.pick = false;
        p.near_hand = lerp_point(p.near_hand, p.pick_head, 0.35f);
    }
    draw_figure(t, c, p);
}

void draw_actor_set(Sheet& sheet, Actor actor) {
    for (int frame = 0; frame < ACTOR_FRAMES; ++frame) {
        KeyTile t;
        clear_key_tile(t);
        draw_actor_frame(t, actor, frame);
        place(sheet, frame, t);
    }
}

}  // namespace artwork
