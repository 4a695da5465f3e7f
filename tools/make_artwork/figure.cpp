#include "make_artwork/figure.h"

#include <cmath>
#include <initializer_list>

namespace artwork {

namespace {

constexpr float UPPER_ARM = 4.0f;
constexpr float FOREARM = 4.5f;
constexpr float THIGH = 4.5f;
constexpr float SHIN = 4.5f;

int ix(float v) { return static_cast<int>(std::lround(v)); }

// The middle joint of a limb from `root` reaching for `target`; `bend` +1 or -1
// chooses the side the joint bends to.
Point middle_joint(Point root, Point target, float upper, float lower, float bend) {
    float dx = target.x - root.x;
    float dy = target.y - root.y;
    float d = std::sqrt(dx * dx + dy * dy);
    if (d < 0.01f) return Point{root.x, root.y + upper};
    const float reach = upper + lower - 0.01f;
    if (d > reach) {
        dx *= reach / d;
        dy *= reach / d;
        d = reach;
    }
    const float a = (upper * upper - lower * lower + d * d) / (2 * d);
    const float h = std::sqrt(std::fmax(0.0f, upper * upper - a * a));
    return Point{root.x + dx * a / d - dy / d * h * bend, root.y + dy * a / d + dx / d * h * bend};
}

void limb(Tile* t, Point root, Point target, float upper, float lower, float bend, uint8_t colour, uint8_t end_colour,
          int width) {
    const Point mid = middle_joint(root, target, upper, lower, bend);
    // The far end lands where the two bones really reach.
    const float dx = target.x - mid.x;
    const float dy = target.y - mid.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    const Point end = d > lower ? Point{mid.x + dx * lower / d, mid.y + dy * lower / d} : target;
    thick_line(t, ix(root.x), ix(root.y), ix(mid.x), ix(mid.y), width, colour);
    thick_line(t, ix(mid.x), ix(mid.y), ix(end.x), ix(end.y), width, colour);
    const int lo = (width - 1) / 2;
    fill_rect(t, ix(end.x) - lo, ix(end.y) - lo, width, width, end_colour);
}

void draw_pick(Tile* t, Point hand, Point head, uint8_t handle) {
    draw_line(t, ix(hand.x), ix(hand.y), ix(head.x), ix(head.y), handle);
    // The iron head lies across the handle's end.
    const float dx = head.x - hand.x;
    const float dy = head.y - hand.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float px = -dy / d;
    const float py = dx / d;
    draw_line(t, ix(head.x - 3 * px), ix(head.y - 3 * py), ix(head.x + 3 * px), ix(head.y + 3 * py), GREY_LIGHT);
    set_pixel(t, ix(head.x + 3 * px), ix(head.y + 3 * py), WHITE);
}

void draw_torso(Tile* t, const FigureStyle& s, const Pose& p) {
    const int width = s.build == Build::HOODED ? 5 : 4;
    thick_line(t, ix(p.hip.x), ix(p.hip.y), ix(p.shoulder.x), ix(p.shoulder.y), width, s.body);
    if (s.build == Build::HOODED) {
        // A robe that flares from the waist to the knees.
        for (int i = 0; i < 4; ++i) {
            const int y = ix(p.hip.y) - 1 + i;
            fill_rect(t, ix(p.hip.x) - 2 - i / 2, y, 5 + i, 1, i == 3 ? s.body_shade : s.body);
        }
    } else if (s.build == Build::MINER) {
        // Overall straps and a belt.
        set_pixel(t, ix(p.hip.x), ix(p.hip.y) - 1, s.legs);
        fill_rect(t, ix(p.hip.x) - 2, ix(p.hip.y), 4, 1, s.boots);
    }
}

void draw_head(Tile* t, const FigureStyle& s, const Pose& p) {
    const Point c{p.shoulder.x + (p.shoulder.x - p.hip.x) * 0.3f, p.shoulder.y - 4.0f};
    const int cx = ix(c.x);
    const int cy = ix(c.y);
    const bool back = p.view == View::BACK;
    switch (s.build) {
        case Build::MINER:
            fill_disc(t, cx, cy, 3, s.skin);
            // Helmet: the top half and a brim, the lamp at the front.
            fill_rect(t, cx - 3, cy - 3, 7, 3, s.head);
            fill_rect(t, cx - 4, cy - 1, 9, 1, s.head_shade);
            if (back) {
                fill_rect(t, cx - 3, cy, 7, 3, s.skin_shade);
            } else {
                set_pixel(t, cx + 3, cy - 2, s.accent);
                set_pixel(t, cx + 2, cy + 1, s.eye);
            }
            break;
        case Build::HOODED:
            // A tall pointed hood, eyes glowing out of its shadow.
            for (int i = 0; i < 5; ++i) fill_rect(t, cx - i / 2 - 1, cy - 5 + i, 3 + i - i / 2, 1, s.head);
            fill_rect(t, cx - 3, cy, 7, 3, s.head);
            fill_rect(t, cx - 3, cy + 2, 7, 1, s.head_shade);
            if (!back) {
                fill_rect(t, cx, cy, 3, 2, s.head_shade);
                set_pixel(t, cx + 2, cy, s.accent);
                set_pixel(t, cx, cy, s.accent);
            }
            break;
        case Build::SPRITE:
            // A round head with big spiral eyes.
            fill_disc(t, cx, cy, 4, s.head);
            fill_rect(t, cx - 3, cy + 3, 7, 1, s.head_shade);
            set_pixel(t, cx - 1, cy - 5, s.head_shade);
            set_pixel(t, cx + 1, cy - 6, s.head_shade);
            if (!back) {
                for (int e : {0, 3}) {
                    const int ex = cx - 1 + e;
                    set_pixel(t, ex, cy - 1, s.eye);
                    set_pixel(t, ex + 1, cy - 1, s.eye);
                    set_pixel(t, ex, cy, s.eye);
                    set_pixel(t, ex + 1, cy, s.accent);
                }
            } else {
                draw_line(t, cx - 2, cy - 2, cx + 2, cy + 2, s.head_shade);
            }
            break;
    }
}

}  // namespace

void draw_figure(Tile* t, const FigureStyle& s, const Pose& p) {
    const int limb_width = s.build == Build::SPRITE ? 1 : 2;
    const bool side = p.view == View::SIDE;
    // In the side view the far limbs come from the same joints and are drawn
    // darker and first; in the back view the limbs hang from both sides.
    const float spread = side ? 0.0f : 3.0f;
    const float hip_spread = side ? 0.0f : 2.0f;
    const Point far_shoulder{p.shoulder.x - spread, p.shoulder.y + 1};
    const Point near_shoulder{p.shoulder.x + spread, p.shoulder.y + 1};
    const Point far_hip{p.hip.x - hip_spread, p.hip.y};
    const Point near_hip{p.hip.x + hip_spread, p.hip.y};
    // Elbows bend back and knees forward in the side view; outwards in the back view.
    const float near_elbow = 1.0f;
    const float far_elbow = side ? 1.0f : -1.0f;
    const float near_knee = -1.0f;
    const float far_knee = side ? -1.0f : 1.0f;

    limb(t, far_shoulder, p.hand_far, UPPER_ARM, FOREARM, far_elbow, s.body_shade, s.skin_shade, limb_width);
    limb(t, far_hip, p.foot_far, THIGH, SHIN, far_knee, s.legs_shade, s.boots, limb_width);
    draw_torso(t, s, p);
    limb(t, near_hip, p.foot_near, THIGH, SHIN, near_knee, s.legs, s.boots, limb_width);
    draw_head(t, s, p);
    if (p.holds_pick) draw_pick(t, p.hand_near, p.pick_head, s.tool);
    limb(t, near_shoulder, p.hand_near, UPPER_ARM, FOREARM, near_elbow, s.body, s.skin, limb_width);
    outline(t, INK);
}

}  // namespace artwork
