/*
 * Turns rows of characters into the engine's global play grid, actor table and actor map. Loading
 * wipes all three, then walks the cells in reading order, storing a tile or placing an actor on
 * each. The masks are rebuilt last, since they are derived from the finished grid.
 */
#include "support/enemy_grid_fixture.h"

#include <cstring>

#include "engine/actor.h"
#include "engine/enemies.h"
#include "engine/play_grid.h"
#include "engine/route_finder.h"
#include "engine/tiles.h"
#include "support/test_game.h"

namespace test_support {

using namespace engine;
using namespace test_support;

int cell_at(int row, int column) { return level_cell(row, column); }

void place_actor(int k, int row, int column) {
    Actor& a = actors[k];
    // The bit is cleared from the whole map, so no former cell keeps it; map_bit must be set
    // before the call.
    for (uint8_t& bits : actor_map) bits &= static_cast<uint8_t>(~a.map_bit);
    const int cell = level_cell(row, column);
    const Position pos = cell_position(cell);
    a.x = pos.x;
    a.y = pos.y;
    actor_map[cell] |= a.map_bit;
}

void load_enemy_grid(const std::vector<const char*>& rows) {
    std::memset(play_grid, BORDER, sizeof play_grid);
    std::memset(actor_map, 0, sizeof actor_map);
    for (Actor& a : actors) a = Actor{};
    enemy_count = 0;
    actors[HERO].map_bit = HERO_MAP_BIT;
    actors[HERO].ride_dir = -1;

    for (int r = 0; r < LEVEL_ROWS; ++r) {
        const char* text = r < static_cast<int>(rows.size()) ? rows[r] : nullptr;
        for (int c = 0; c < LEVEL_COLUMNS; ++c) {
            const char ch = text ? text[c] : '2';
            const int cell = level_cell(r, c);
            if (ch == 'H' || ch == 'E' || ch == 'L') {
                play_grid[cell] = ch == 'L' ? LADDER : EMPTY;
                // Enemies count from 1: the first gets index 1 and HERO_MAP_BIT shifted right
                // once.
                const int k = ch == 'H' ? HERO : ++enemy_count;
                actors[k].map_bit = static_cast<uint8_t>(HERO_MAP_BIT >> k);
                // Actors start towards the wider side: column 11 gives right, column 12 left.
                actors[k].state = c <= 11 ? ACTION_RIGHT : ACTION_LEFT;
                place_actor(k, r, c);
            } else {
                play_grid[cell] = static_cast<uint8_t>(ch <= '9' ? ch - '0' : ch - 'a' + 10);
            }
        }
    }
    enemy_step_index = enemy_count - 1;
    rebuild_column_masks(game);
    rebuild_hero_masks(game);
    masks.hero_masks_stale = false;
}

}  // namespace test_support
