// The sprites of a game on screen: one slot for each actor, for each hole
// while it animates, and for the flashing object, given and taken as the
// engine reports, and placed from the game every frame.
#pragma once

#include "engine/game.h"
#include "frame/sprites.h"

namespace frame {

// Gives a sprite to `owner` (an engine sprite owner) unless it has one, or
// takes its sprite away.
void give_play_sprite(int owner);
void take_play_sprite(int owner);

// The sprite of `owner`, or null.
SpriteSlot* play_sprite(int owner);

// The sprites of a freshly prepared level, in the order the level is laid
// out: the enemies, the hero, the flashing object.
void give_level_sprites(const engine::Game& game);

// The sprites of a game at any moment (a rewound one): those of a freshly
// prepared level and one for each hole that animates.
void give_game_sprites(const engine::Game& game);

// Every play sprite taken away (play ends or restarts); the flashing
// object's animation starts over with the next level.
void release_play_sprites();

// Copies the actors, animated holes and the flashing object into their sprites.
void update_play_sprites(const engine::Game& game);

}  // namespace frame
