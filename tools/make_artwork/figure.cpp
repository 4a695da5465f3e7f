/*
 * Turns a Pose of joints and a Costume of keys and radii into a figure on a KeyTile. Limbs, torso
 * and pick are built from capsules, thick segments with round ends, while the head is stamped from
 * a character map. Later strokes cover earlier ones, so the call order in draw_figure decides what
 * appears in front, and it differs between the side views and the front and back views.
 */
#include "make_artwork/figure.h"

#include <cmath>

namespace artwork {

namespace {

// Projects the point onto the line and clamps t to the segment, which gives the round ends: from
// (6,4) to the segment (0,0)-(3,0), t is 2, clamped to 1, and the distance is 5. A zero-length
// segment keeps t at 0, so a capsule from a point to itself is a disc.
float distance_to_segment(float px, float py, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const float ex = a.x + t * dx - px, ey = a.y + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

// A segment with round ends, sampled at pixel centres.
void capsule(KeyTile& t, Point a, Point b, float radius, char key) {
    // Joints lie on the pixel grid's lines, not on pixel centres: a horizontal segment at y 10
    // with radius 0.5 fills rows 9 and 10.
    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x)
            if (distance_to_segment(x + 0.5f, y + 0.5f, a, b) <= radius) key_put(t, x, y, key);
}

// Each limb is outlined, then filled, in drawing order, so a near limb keeps a
// dark edge where it crosses the body or the far limb.
void limb(KeyTile& t, const Costume& c, Point a, Point b, float radius, char key) {
    // The outline capsule covers the limb's whole area, so the fill must follow it. Where two
    // limbs meet, the second one's outline also cuts a dark arc into the first.
    capsule(t, a, b, radius + 0.75f, c.outline);
    capsule(t, a, b, radius, key);
}


bool side_view(View v) { return v == VIEW_LEFT || v == VIEW_RIGHT; }
// Gives the sign of "forwards" along x. Front and back views also yield 1, so callers check
// side_view first.
float facing(View v) { return v == VIEW_LEFT ? -1.f : 1.f; }

void draw_leg(KeyTile& t, const Costume& c, const Pose& p, Point knee, Point foot) {
    limb(t, c, p.hip, knee, c.leg_radius, c.leg);
    limb(t, c, knee, foot, c.leg_radius, c.leg);
    if (side_view(p.view)) {
        // From the side the foot reaches two pixels ahead of the ankle; seen from the front or
        // back it is a short bar centred on it.
        const Point toe = {foot.x + 2.0f * facing(p.view), foot.y};
        limb(t, c, foot, toe, 0.9f, c.foot);
    } else {
        limb(t, c, {foot.x - 0.6f, foot.y}, {foot.x + 0.6f, foot.y}, 0.9f, c.foot);
    }
}

void draw_arm(KeyTile& t, const Costume& c, Point shoulder, Point elbow, Point hand) {
    limb(t, c, shoulder, elbow, c.arm_radius, c.upper_arm);
    limb(t, c, elbow, hand, c.arm_radius * 0.9f, c.upper_arm);
    // The hand is a disc without an outline of its own, drawn last so that it covers the end of
    // the forearm.
    capsule(t, hand, hand, c.arm_radius + 0.55f, c.hand);
}

void draw_pick(KeyTile& t, const Costume& c, const Pose& p) {
    // Handle from the hands through to the head; the blade crosses the handle's end.
    const Point grip = p.near_hand;
    capsule(t, grip, p.pick_head, 0.9f, c.outline);
    capsule(t, grip, p.pick_head, 0.5f, 'x');
    const float dx = p.pick_head.x - grip.x, dy = p.pick_head.y - grip.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // The handle's direction turned by a right angle and scaled to 3.5 pixels, half the blade's
    // length. With the grip at (10,10) and the head at (10,4), the blade runs from (13.5,4) to
    // (6.5,4).
    const float nx = -dy / len * 3.5f, ny = dx / len * 3.5f;
    const Point b0 = {p.pick_head.x + nx, p.pick_head.y + ny};
    const Point b1 = {p.pick_head.x - nx, p.pick_head.y - ny};
    capsule(t, b0, b1, 1.1f, c.outline);
    capsule(t, b0, b1, 0.6f, 'v');
    capsule(t, b1, b1, 0.7f, 'U');
}

void draw_torso(KeyTile& t, const Costume& c, const Pose& p) {
    const Point shoulder = p.neck;
    switch (c.body) {
    case BODY_SLIM:
    case BODY_BROAD: {
        // The side-view cape goes down before the torso, which then covers its front edge. In the
        // back view the cape is drawn after the torso instead, and that branch leaves before the
        // highlight and belt. The front view has no cape.
        if (c.body == BODY_BROAD && side_view(p.view)) {
            // The cape flares out behind the back.
            const float back = -facing(p.view);
            const Point top = {shoulder.x + back * 1.5f, shoulder.y};
            const Point tail = {p.hip.x + back * 4.0f, p.hip.y + 2.5f};
            limb(t, c, top, tail, 2.2f, c.cloak);
            capsule(t, lerp_point(top, tail, 0.2f), lerp_point(top, tail, 0.7f), 0.8f, c.cloak_light);
        }
        limb(t, c, shoulder, p.hip, c.torso_radius, c.torso);
        if (c.body == BODY_BROAD && p.view == VIEW_BACK) {
            // From behind the cape hides the back, down past the hips.
            const Point tail = {p.hip.x, p.hip.y + 2.0f};
            limb(t, c, {shoulder.x, shoulder.y + 1.0f}, tail, c.torso_radius + 0.3f, c.cloak);
            capsule(t, {shoulder.x - 1.0f, shoulder.y + 2.0f}, {tail.x - 1.0f, tail.y - 1.0f}, 0.6f, c.cloak_light);
            break;
        }
        const Point a = lerp_point(shoulder, p.hip, 0.15f), b = lerp_point(shoulder, p.hip, 0.55f);
        // The highlight sits towards the side the figure faces, or left of centre in the other
        // views.
        const float light = side_view(p.view) ? facing(p.view) * 0.8f : -0.8f;
        capsule(t, {a.x + light, a.y}, {b.x + light, b.y}, 0.7f, c.torso_light);
        if (c.belt != CLEAR) {
            // Only where the shirt shows, so the belt follows the body's outline.
            const Point w = lerp_point(shoulder, p.hip, 0.85f);
            // With the neck at y 9 and the hip at y 15, the belt falls on row 14. The bounds are
            // checked before t.key is read directly, and pixels that don't hold the torso key,
            // such as outline or legs, stay as they are.
            const int py = static_cast<int>(std::floor(w.y));
            for (int x = -4; x <= 4; ++x) {
                const int px = static_cast<int>(std::floor(w.x + x));
                if (px >= 0 && py >= 0 && px < TILE && py < TILE && t.key[py][px] == c.torso) key_put(t, px, py, c.belt);
            }
        }
        break;
    }
    case BODY_ROUND: {
        const Point centre = lerp_point(shoulder, p.hip, 0.55f);
        limb(t, c, centre, centre, c.torso_radius, c.torso);
        capsule(t, {centre.x - 1.2f, centre.y - 1.6f}, {centre.x - 1.2f, centre.y - 1.6f}, 1.2f, c.torso_light);
        {
            // A small spiral on the belly, and on the back: the creature's mark.
            static const char* const SPIRAL[] = {
                ".xxx.",
                "x...x",
                "x.x.x",
                "x.xx.",
                ".x...",
            };
            const int ox = static_cast<int>(std::floor(centre.x)) - 2, oy = static_cast<int>(std::floor(centre.y)) - 1;
            for (int j = 0; j < 5; ++j)
                for (int i = 0; i < 5; ++i) {
                    // Reads the columns backwards in the left view, so the mark mirrors along with
                    // the figure.
                    const int mi = p.view == VIEW_LEFT ? 4 - i : i;
                    if (SPIRAL[j][mi] == 'x') key_put(t, ox + i, oy + j, c.spiral);
                }
        }
        break;
    }
    }
}

void draw_head(KeyTile& t, const Costume& c, const Pose& p) {
    const HeadMaps& h = c.head;
    const char* const* map = h.front;
    bool mirrored = false;
    switch (p.view) {
    // Alarm takes precedence over a blink, and both flags affect the front view only.
    case VIEW_FRONT: map = p.alarmed ? h.front_alarmed : (p.blink ? h.front_blink : h.front); break;
    case VIEW_BACK: map = h.back; break;
    case VIEW_RIGHT: map = h.side; break;
    case VIEW_LEFT: map = h.side; mirrored = true; break;
    }
    // Converts the map's centre to its top left corner, with halves rounded away from zero: centre
    // 12 and width 9 give 7.5, so column 8. Every map of a costume shares this one width and
    // height.
    const int x = static_cast<int>(std::lround(p.head.x - h.width / 2.0f));
    const int y = static_cast<int>(std::lround(p.head.y - h.height / 2.0f));
    key_stamp(t, x, y, map, h.height, mirrored);
}

}  // namespace

// k is not clamped: 0 gives a, 1 gives b, and values beyond that range extend the line.
Point lerp_point(Point a, Point b, float k) { return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k}; }

void draw_figure(KeyTile& t, const Costume& c, const Pose& p) {
    // Arms start one pixel below the neck, while the torso capsule starts at the neck itself.
    const Point shoulder = {p.neck.x, p.neck.y + 1.0f};
    if (side_view(p.view)) {
        draw_arm(t, c, shoulder, p.far_elbow, p.far_hand);
        draw_leg(t, c, p, p.far_knee, p.far_foot);
        draw_leg(t, c, p, p.near_knee, p.near_foot);
        draw_torso(t, c, p);
        // This branch returns before the pick is drawn, so a hanging pose never shows one.
        if (p.face_between_arms) {
            // Hanging: the raised near arm would hide the face, so it goes behind.
            draw_arm(t, c, shoulder, p.near_elbow, p.near_hand);
            draw_head(t, c, p);
            return;
        }
        draw_head(t, c, p);
        // Between head and near arm, so the handle passes over the face and the near hand closes
        // over the grip.
        if (p.pick) draw_pick(t, c, p);
        draw_arm(t, c, shoulder, p.near_elbow, p.near_hand);
    } else {
        const bool back = p.view == VIEW_BACK;
        draw_leg(t, c, p, p.far_knee, p.far_foot);
        draw_leg(t, c, p, p.near_knee, p.near_foot);
        draw_torso(t, c, p);
        if (back) draw_head(t, c, p);  // the arms reach up past it to the rungs
        // Seen from the front or back, the arms start on either side of the neck, the far one on
        // the tile's left, and a broad body sets them wider apart. Neither view draws the pick.
        const float half = c.body == BODY_BROAD ? 2.5f : 2.0f;
        draw_arm(t, c, {shoulder.x - half, shoulder.y}, p.far_elbow, p.far_hand);
        draw_arm(t, c, {shoulder.x + half, shoulder.y}, p.near_elbow, p.near_hand);
        // From the front the head goes on last, so raised arms pass behind the face.
        if (!back) draw_head(t, c, p);
    }
}

}  // namespace artwork
