// The three character sets: the hero ("regular.lbm"), the main enemy
// ("badguy.lbm") and the hidden enemy ("spiral.lbm"). All share one frame
// layout: 0 standing, 12 running left, 24 running right, 36 bar leftwards,
// 48 bar rightwards, 60 falling, 72 climbing (twelve frames each), 84
// digging left and 90 digging right (six frames each).
#pragma once
#include "make_artwork/canvas.h"

namespace artwork {

void draw_hero_set(Picture* p);
void draw_enemy_set(Picture* p);
void draw_hidden_enemy_set(Picture* p);

}  // namespace artwork
