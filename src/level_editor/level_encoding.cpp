/*
 * Packs the LEVEL_ROWS by LEVEL_COLUMNS level cells of the play grid into a record, row by row,
 * leaving the grid's other cells out.
 */
#include "level_editor/level_encoding.h"

#include "engine/level_record.h"
#include "engine/game.h"

namespace level_editor {

void encode_level(const engine::Game& game, uint8_t record[engine::LEVEL_RECORD_BYTES]) {
    for (int row = 0; row < engine::LEVEL_ROWS; ++row) {
        for (int column = 0; column < engine::LEVEL_COLUMNS; ++column) {
            engine::set_record_code(record, row, column, game.play_grid[engine::level_cell(row, column)]);
        }
    }
}

}  // namespace level_editor
