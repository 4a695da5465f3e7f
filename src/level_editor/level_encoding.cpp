#include "level_editor/level_encoding.h"

namespace level_editor {

void encode_level(const engine::Game& game, uint8_t record[engine::LEVEL_RECORD_BYTES]) {
    constexpr int BYTES_PER_ROW = engine::LEVEL_COLUMNS / 2;
    for (int row = 0; row < engine::LEVEL_ROWS; ++row) {
        for (int k = 0; k < BYTES_PER_ROW; ++k) {
            const int left = game.play_grid[engine::level_cell(row, 2 * k)] & 15;
            const int right = game.play_grid[engine::level_cell(row, 2 * k + 1)] & 15;
            record[BYTES_PER_ROW * row + k] = static_cast<uint8_t>(left * 16 + right);
        }
    }
}

}  // namespace level_editor
