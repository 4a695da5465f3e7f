// The game that engine tests play, its movie and its report, and its fields
// under the names the engine gives them, so that a test reads like the
// engine code it checks.
#pragma once

#include "engine/game.h"
#include "engine/movie.h"
#include "engine/tick_report.h"

namespace test_support {

inline engine::Game game;
inline engine::Movie movie;
inline engine::TickReport report;

inline auto& play_grid = game.play_grid;
inline auto& level_copy = game.level_copy;
inline auto& actor_map = game.actor_map;
inline auto& actors = game.actors;
inline int& enemy_count = game.enemy_count;
inline int& enemy_step_index = game.enemy_step_index;
inline auto& holes = game.holes;
inline int& flash_cell = game.flash_cell;
inline auto& hidden_cells = game.hidden_cells;
inline int& hidden_count = game.hidden_count;
inline int& objects_left = game.objects_left;
inline int& tick_cycle = game.tick_cycle;
inline int32_t& score = game.score;
inline int& bonus = game.bonus;
inline bool& bonus_frozen = game.bonus_frozen;
inline int& bonus_ticks = game.bonus_ticks;
inline uint8_t& penalty_flags = game.penalty_flags;
inline int& level_passed = game.level_passed;
inline int& hero_died = game.hero_died;
inline int32_t& best_score = game.best_score;
inline auto& best_holder = game.best_holder;
inline engine::RouteMasks& masks = game.masks;

// The report holds this change.
inline bool reported(engine::Change kind, int where) {
    for (int i = 0; i < report.count; ++i) {
        if (report.changes[i].kind == kind && report.changes[i].where == where) return true;
    }
    return false;
}

}  // namespace test_support
