// What make_artwork draws: the background set and the three actor sets.
#pragma once
#include "make_artwork/sheet.h"

namespace artwork {

enum Actor { ACTOR_HERO, ACTOR_ENEMY, ACTOR_HIDDEN };
constexpr int ACTOR_FRAMES = 96;

// One actor frame (tile 0..95 of its set) into a scratch tile.
void draw_actor_frame(KeyTile& t, Actor actor, int frame);
void draw_actor_set(Sheet& sheet, Actor actor);

void draw_background_set(Sheet& sheet);
void draw_font_sheet(Sheet& sheet);

}  // namespace artwork
