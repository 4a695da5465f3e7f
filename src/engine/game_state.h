// The values of the level being played or replayed, shared with the frame
// tick, the status line and the game flow.
#pragma once
#include <cstdint>

namespace engine {

constexpr int NAME_BYTES = 16;  // 15 characters and a terminating zero

enum PenaltyFlag : uint8_t {
    TRAPPED_ENEMY = 1,  // an ordinary enemy has been caught in a hole
    KILLED_ENEMY = 2,   // an ordinary enemy has died in a closing hole
};

extern bool game_active;   // a level is being played or replayed
extern bool live_play;     // a person plays (actions recorded) rather than a movie
extern int current_level;
extern int32_t score;
extern int32_t best_score;
extern char best_holder[NAME_BYTES];
extern int bonus;          // time bonus in hundreds of points
extern bool bonus_frozen;  // nothing moves and the bonus waits until the first action
extern int bonus_ticks;    // frames counted towards the next decrement
extern int status_changed; // non-zero: the top status line must be formatted again
extern int tick_cycle;     // 0..23, the level's only source of chance
extern uint8_t penalty_flags;
extern int level_passed;   // raised by the hero step (counts)
extern int hero_died;
extern int objects_left;

}  // namespace engine
