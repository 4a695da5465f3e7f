// One game: everything a game tick reads or writes that decides the future
// of a run. A plain value: copying it is a snapshot, assigning it back a
// restore, and two of them run side by side without meeting.
#pragma once
#include <cstdint>

#include "engine/actor.h"
#include "engine/holes.h"
#include "engine/objects.h"
#include "engine/play_grid.h"
#include "engine/route_finder.h"

namespace engine {

constexpr int NAME_BYTES = 16;  // 15 characters and a terminating zero

enum PenaltyFlag : uint8_t {
    TRAPPED_ENEMY = 1,  // an ordinary enemy has been caught in a hole
    KILLED_ENEMY = 2,   // an ordinary enemy has died in a closing hole
};

struct Game {
    // The grid as played, as decoded (for restarts and the escape ladders),
    // and which actors are in each cell (0x80 hero, 0x80 >> k enemy k).
    uint8_t play_grid[GRID_CELLS];
    uint8_t level_copy[GRID_CELLS];
    uint8_t actor_map[GRID_CELLS];

    Actor actors[MAX_ACTORS];
    int enemy_count;       // 0..6
    int enemy_step_index;  // row of the enemies' step schedule

    HoleRecord holes[HOLE_RECORD_COUNT];
    uint32_t busy_holes;  // bit h: hole h is in use (its timer is not 0)

    int flash_cell;  // the flashing object, NO_CELL when none or once any object was taken
    int hidden_cells[MAX_HIDDEN_CELLS];  // bricks hiding an enemy, in the order found
    int hidden_count;
    int objects_left;

    RouteMasks masks;

    int tick_cycle;     // 0..23, the level's only source of chance
    int32_t score;
    int bonus;          // time bonus in hundreds of points
    bool bonus_frozen;  // nothing moves and the bonus waits until the first action
    int bonus_ticks;    // frames counted towards the next decrement
    uint8_t penalty_flags;
    int level_passed;   // raised by the hero step (counts)
    int hero_died;

    // The level's best run: its score and holder, and how far a replay of it
    // has come (the pair at movie_cursor, of which movie_pair_taken actions
    // are used). The record's bytes live beside the game, in a Movie.
    int32_t best_score;
    char best_holder[NAME_BYTES];
    int movie_cursor;
    uint8_t movie_pair_taken;
};

constexpr int32_t NO_TRAPPING_POINTS = 20000;
constexpr int32_t NO_KILLING_POINTS = 10000;
constexpr int32_t POINTS_PER_BONUS = 100;

// A passed level's score, part by part as its summary shows it: the score
// made in play, the time bonus left, and 20000 when no enemy was trapped or
// else 10000 when none was killed.
struct FinalScore {
    int32_t time_bonus;
    int32_t clean_bonus;  // NO_TRAPPING_POINTS, NO_KILLING_POINTS or 0
    int32_t total;
};

FinalScore score_passed_level(const Game& game);

// The total alone.
int32_t final_score(const Game& game);

// A 64-bit hash of what decides the future: the grid, the actors, the holes,
// the objects, the counters and the replay position. Equal futures give
// equal hashes; animation frames that change nothing later are left out.
uint64_t game_hash(const Game& game);

}  // namespace engine
