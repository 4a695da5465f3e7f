/*
 * Plays a found run on from the held game to collect what the drawing needs, then draws it.
 * trace_hint_way works on its own copy of the game, so the held one stays as it is, and returns a
 * HintWay that draw_hint_way can paint without any further simulation.
 */
#include "flow/hint_way.h"

#include "engine/game_tick.h"
#include "engine/movie.h"
#include "engine/tick_report.h"
#include "platform/draw.h"

namespace flow {

namespace {

constexpr int DARKEST = 256;
constexpr int BRIGHTEST = 257;
constexpr int HALF_CELL = engine::CELL_SIZE / 2;
constexpr int DOT_RIM = 5;  // a bright dot of 3 pixels in a dark rim
constexpr int DOT_CORE = 3;
constexpr int DIG_MARK_INSET = 1;  // a bright square inside the dug cell, a dark one inside that

// A slot counts only on the tick its hole appears. The cell is compared too, because a slot may be
// reused for another brick while its timer is running.
bool newly_dug(const engine::Game& before, const engine::Game& after, int hole) {
    return after.holes[hole].timer != 0 && (before.holes[hole].timer == 0 || after.holes[hole].cell != before.holes[hole].cell);
}

}  // namespace

HintWay trace_hint_way(const engine::Game& from, const solver::HintResult& found) {
    HintWay way{};
    way.ticks_to_pass = found.ticks - found.start_ticks;
    engine::Movie run;
    engine::load_movie(run, found.record, found.record_length);
    engine::Game game = from;
    // The found run from its start: its pairs up to the moment are the run so far.
    game.movie_cursor = engine::MOVIE_FIRST_PAIR;
    game.movie_pair_taken = 0;
    // Only the movie position moves here; the game already stands after these ticks, so stepping
    // it would play them twice.
    for (int tick = 0; tick < found.start_ticks; ++tick) engine::next_movie_action(game, run);
    engine::TickReport report;
    for (int tick = 1; tick <= WAY_SHOWN_TICKS && !engine::movie_exhausted(game, run); ++tick) {
        const engine::Game before = game;
        engine::step_game(game, engine::next_movie_action(game, run), report);
        for (int hole = 0; hole < engine::HOLE_RECORD_COUNT && way.dig_count < WAY_MAX_DIGS; ++hole) {
            if (newly_dug(before, game, hole)) way.dig_cells[way.dig_count++] = game.holes[hole].cell;
        }
        // Ticks count from 1, so the first dot marks tick 4 and not the starting place.
        if (tick % WAY_DOT_TICKS == 0 && way.dot_count < WAY_MAX_DOTS) {
            const engine::Actor& hero = game.actors[engine::HERO];
            way.dots[way.dot_count++] = engine::Position{hero.x + HALF_CELL, hero.y + HALF_CELL};
        }
        if (game.level_passed != 0 || game.hero_died != 0) break;
    }
    return way;
}

void draw_hint_way(const HintWay& way) {
    for (int i = 0; i < way.dig_count; ++i) {
        const engine::Position cell = engine::cell_position(way.dig_cells[i]);
        const int side = engine::CELL_SIZE - 1 - 2 * DIG_MARK_INSET;
        platform::draw_square(cell.x + DIG_MARK_INSET, cell.y + DIG_MARK_INSET, side, BRIGHTEST);
        platform::draw_square(cell.x + DIG_MARK_INSET + 1, cell.y + DIG_MARK_INSET + 1, side - 2, DARKEST);
    }
    for (int i = 0; i < way.dot_count; ++i) {
        const engine::Position dot = way.dots[i];
        // Halving the odd sizes centres both squares: for dot.x 100 the rim starts at 98 and the
        // core at 99.
        platform::fill_square(dot.x - DOT_RIM / 2, dot.y - DOT_RIM / 2, DOT_RIM, DARKEST);
        platform::fill_square(dot.x - DOT_CORE / 2, dot.y - DOT_CORE / 2, DOT_CORE, BRIGHTEST);
    }
}

}  // namespace flow
