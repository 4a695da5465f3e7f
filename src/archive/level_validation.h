// The rules a level must keep before the editor saves or tries it, a pack is
// built, or a level is taken in from a shared file.
#pragma once
#include <cstdint>

#include "engine/play_grid.h"

namespace archive {

// The message of the first rule the level breaks, or nullptr when it keeps
// them all. `codes` holds the 15 x 24 level cells, top row first.
const char* validate_level(const uint8_t codes[engine::LEVEL_ROWS][engine::LEVEL_COLUMNS]);

// The same check on a 17 x 28 play grid (the border ring holds only BORDER).
const char* validate_play_grid(const uint8_t grid[engine::GRID_CELLS]);

}  // namespace archive
