/*
 * Gives every grid cell a variant from 0 to 3, drawn from a 16-bit shift register, and spreads
 * SHADOW_CASTING into one flag per tile code.
 */
#include "engine/play_grid.h"

#include "engine/tiles.h"

namespace engine {

uint8_t cell_variant_table[GRID_CELLS];
bool shadow_casting_tiles[TILE_CODES];

namespace {
constexpr uint16_t LFSR_TAPS = 0xB400;
// Must not start at 0: the register would then yield 0 for ever.
uint16_t lfsr_state = 1;
}  // namespace

uint16_t lfsr_next() {
    const bool out = lfsr_state & 1;
    lfsr_state >>= 1;
    if (out) lfsr_state ^= LFSR_TAPS;
    return lfsr_state;
}

void build_cell_variant_table() {
    for (uint8_t& variant : cell_variant_table) variant = lfsr_next() & 3;
}

void build_shadow_casting_tiles() {
    for (int code = 0; code < TILE_CODES; ++code) shadow_casting_tiles[code] = in_set(SHADOW_CASTING, code);
}

}  // namespace engine
