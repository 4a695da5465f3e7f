// Level records, the one place that knows their packing: 15 rows of 12
// bytes, two cell codes a byte, the left cell in the high nibble.
#pragma once
#include <cstdint>

#include "engine/play_grid.h"

namespace engine {

constexpr int RECORD_BYTES_PER_ROW = LEVEL_COLUMNS / 2;
static_assert(RECORD_BYTES_PER_ROW * LEVEL_ROWS == LEVEL_RECORD_BYTES);

// A level's codes cell by cell, top row first.
using LevelCodes = uint8_t[LEVEL_ROWS][LEVEL_COLUMNS];

// The code of level cell (row, column) in a record.
constexpr int record_code(const uint8_t* record, int row, int column) {
    const uint8_t byte = record[RECORD_BYTES_PER_ROW * row + column / 2];
    return column % 2 == 0 ? byte >> 4 : byte & 15;
}

// Puts a code (its low four bits) into level cell (row, column) of a record.
constexpr void set_record_code(uint8_t* record, int row, int column, int code) {
    uint8_t& byte = record[RECORD_BYTES_PER_ROW * row + column / 2];
    byte = static_cast<uint8_t>(column % 2 == 0 ? (byte & 0x0F) | (code & 15) << 4 : (byte & 0xF0) | (code & 15));
}

constexpr void pack_level_codes(const LevelCodes codes, uint8_t* record) {
    for (int r = 0; r < LEVEL_ROWS; ++r) {
        for (int c = 0; c < LEVEL_COLUMNS; ++c) set_record_code(record, r, c, codes[r][c]);
    }
}

constexpr void unpack_level_codes(const uint8_t* record, LevelCodes codes) {
    for (int r = 0; r < LEVEL_ROWS; ++r) {
        for (int c = 0; c < LEVEL_COLUMNS; ++c) codes[r][c] = static_cast<uint8_t>(record_code(record, r, c));
    }
}

}  // namespace engine
