// Figures drawn from a pose: where the hips, shoulders, hands and feet are;
// elbows and knees follow by two-bone reach. One renderer draws the hero, the
// main enemy and the hidden enemy, each in its own build and colours.
#pragma once
#include "make_artwork/canvas.h"

namespace artwork {

struct Point {
    float x;
    float y;
};

enum class View { SIDE, BACK };  // SIDE faces right; left-facing frames are mirrored

struct Pose {
    View view;
    Point hip;
    Point shoulder;
    Point hand_near, hand_far;  // in BACK view: right hand, left hand
    Point foot_near, foot_far;
    bool holds_pick;            // the hero's pickaxe, from the near hand
    Point pick_head;            // where the pick's head is
};

enum class Build { MINER, HOODED, SPRITE };

struct FigureStyle {
    Build build;
    uint8_t skin, skin_shade;
    uint8_t body, body_shade;
    uint8_t legs, legs_shade;
    uint8_t boots;
    uint8_t head, head_shade;  // helmet, hood or round head
    uint8_t eye;
    uint8_t accent;            // lamp, eye glow, spiral
    uint8_t tool;              // the pick's handle
};

void draw_figure(Tile* t, const FigureStyle& style, const Pose& pose);

}  // namespace artwork
