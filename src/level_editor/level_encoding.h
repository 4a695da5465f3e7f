// The play grid's level cells packed into a level record, the exact inverse
// of decoding: two codes a byte, the left cell in the high nibble.
#pragma once
#include <cstdint>

#include "engine/game.h"
#include "engine/play_grid.h"

namespace level_editor {

void encode_level(const engine::Game& game, uint8_t record[engine::LEVEL_RECORD_BYTES]);

}  // namespace level_editor
