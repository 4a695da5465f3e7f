// The search's guide: how far a state seems from the best pass, lower is
// better. Objects left count first, then the walk to the next target (the
// nearest object, or the way out once all are taken), then time, trapping
// and the points already made. Some searches also chase the level's extras
// before its objects: the flashing object while it still pays, and the bonus
// a woken sleeping enemy carries. A race only counts the time to the target.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/game.h"
#include "solver/walk.h"

namespace solver {

struct GuideSettings {
    int trap_weight;   // cells of walking that trapping an enemy costs
    bool flash_first;  // go for the flashing object before any other
    bool bonus_hunt;   // wake a sleeping enemy, trap it and take its bonus
    // A race to the target: the value is the frames played, the walk left
    // (in frames) and the enemies close to the hero; nothing else counts.
    bool race = false;
    BrickBeside brick_beside = BrickBeside::LOOSE;  // how the walk counts a brick beside the hero
};

class Guide {
public:
    Guide(const engine::Game& start, const GuideSettings& settings);

    int value(const engine::Game& game, int ticks);

private:
    struct Remembered {
        uint64_t key;
        int steps;
    };

    int walk(const engine::Game& game);
    int measure_walk(const engine::Game& game) const;
    int promise(const engine::Game& game) const;
    int danger(const engine::Game& game) const;
    bool bonus_in_play(const engine::Game& game) const;
    bool mark_bonus_targets(const engine::Game& game, bool (&targets)[engine::GRID_CELLS]) const;

    GuideSettings settings_;
    std::vector<int> exits_;
    std::vector<Remembered> memory_;
};

}  // namespace solver
