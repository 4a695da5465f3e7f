// The actors are drawn from poses: a skeleton of joints in tile pixels, dressed
// by a costume (limb thickness and inks, head maps, extras). Animation is then
// a matter of moving joints, so twelve-frame cycles stay smooth and the three
// actors share one set of movements while looking nothing alike.
#pragma once
#include "make_artwork/sheet.h"

namespace artwork {

struct Point {
    float x, y;
};

enum View { VIEW_FRONT, VIEW_BACK, VIEW_LEFT, VIEW_RIGHT };

// Limbs are "near" (drawn over the body) and "far" (drawn behind it). In the
// front and back views both arms and legs are drawn over the body.
struct Pose {
    View view;
    Point head;  // centre of the head map
    Point neck, hip;
    Point near_elbow, near_hand, far_elbow, far_hand;
    Point near_knee, near_foot, far_knee, far_foot;
    bool blink;
    bool pick;            // holds the digging tool
    Point pick_head;      // where the tool's blade is
    bool alarmed;         // falling: eyes wide
    bool face_between_arms;  // side view with both arms raised
};

struct HeadMaps {
    const char* const* side;  // facing right; mirrored for left
    const char* const* front;
    const char* const* front_blink;
    const char* const* front_alarmed;
    const char* const* back;
    int width, height;
};

enum BodyShape { BODY_SLIM, BODY_BROAD, BODY_ROUND };

struct Costume {
    char outline;
    char torso, torso_light;
    char upper_arm, hand;
    char leg, foot;
    char belt;  // a band at the hip, or CLEAR
    BodyShape body;
    float arm_radius, leg_radius, torso_radius;
    HeadMaps head;
    char cloak, cloak_light;  // BODY_BROAD: a short cape behind the shoulders
    char spiral;              // BODY_ROUND: the belly mark
};

void draw_figure(KeyTile& tile, const Costume& costume, const Pose& pose);

Point lerp_point(Point a, Point b, float k);

}  // namespace artwork
