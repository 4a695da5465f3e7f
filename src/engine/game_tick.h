// The game's heartbeat: one action per tick for the hero, then the enemies;
// the play-field sprites; and the end of play.
#pragma once

namespace engine {

// Where a tick's action comes from. A person's play reads the device (and on
// the desktop the configured keys); a replay reads the movie.
using ActionSource = int (*)();

// A person's action: the device's buttons (the volume buttons served first),
// and on the desktop, when no button gives one, the six configured keys.
int device_action();

// device_action unless a test feeds actions of its own.
extern ActionSource live_action_source;
// next_movie_action unless a tool feeds actions of its own.
extern ActionSource replay_action_source;

// One game step while game_active. True when the hero step ran (the level has
// started and the tick counted).
bool game_tick();

// Copies the actors, animated holes and the flashing object into their sprites.
void update_play_sprites();

// Ends play or replay: sprites released, grid back to the decoded level.
void stop_play();

}  // namespace engine
