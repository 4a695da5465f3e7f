// Small hand-made play grids for the enemy and route finder tests.
#pragma once
#include <vector>

namespace test_support {

// Fills the play grid from level rows (top first, 24 characters each) framed
// by BORDER; rows not given are SOLID. Characters are tile codes in hex, plus
// 'H' for the hero and 'E' for an enemy on an EMPTY cell and 'L' for an enemy
// on a LADDER (enemies numbered in reading order); actors stand aligned.
// Clears actor_map and the actors, sets enemy_count and the step index as a
// level start does, rebuilds the column and hero masks. Every grid needs an
// 'H': the hero masks are made from his cell.
void load_enemy_grid(const std::vector<const char*>& rows);

// Puts actor k exactly on level cell (row, column) and keeps actor_map in step.
void place_actor(int k, int row, int column);

// Level cell (row, column) as a grid cell index.
int cell_at(int row, int column);

}  // namespace test_support
