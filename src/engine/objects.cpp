/*
 * Ends the flashing object and turns escape ladders into climbable ones, noting each change in the
 * tick report.
 */
#include "engine/objects.h"

#include "engine/game.h"
#include "engine/route_finder.h"
#include "engine/tick_report.h"
#include "engine/tiles.h"

namespace engine {

void end_flashing(Game& game, TickReport& report) {
    if (game.flash_cell == NO_CELL) return;
    game.flash_cell = NO_CELL;
    note(report, Change::SPRITE_OFF, FLASH_SPRITE_OWNER);
}

void reveal_escape_ladders(Game& game, TickReport& report) {
    for (int i = 0; i < GRID_CELLS; ++i) {
        if (game.level_copy[i] == ESCAPE_LADDER) game.play_grid[i] = LADDER;
    }
    note(report, Change::ESCAPE_LADDERS, 0);
    // play_grid was written directly, so the route masks would still show the old cells.
    rebuild_column_masks(game);
}

}  // namespace engine
