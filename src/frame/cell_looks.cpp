#include "frame/cell_looks.h"

#include <array>
#include <cstdint>

#include "engine/play_grid.h"

namespace frame {

namespace {

// A 16-bit Galois generator from state 1: one step per cell in cell order,
// the new state's two lowest bits are the look. The screen pictures the
// tests compare depend on this exact sequence.
constexpr uint16_t LOOK_GENERATOR_SEED = 1;
constexpr uint16_t LOOK_GENERATOR_TAPS = 0xB400;

constexpr std::array<uint8_t, engine::GRID_CELLS> pick_cell_looks() {
    std::array<uint8_t, engine::GRID_CELLS> looks{};
    uint16_t state = LOOK_GENERATOR_SEED;
    for (uint8_t& look : looks) {
        const bool out = state & 1;
        state >>= 1;
        if (out) state ^= LOOK_GENERATOR_TAPS;
        look = static_cast<uint8_t>(state % CELL_LOOKS);
    }
    return looks;
}

constexpr std::array<uint8_t, engine::GRID_CELLS> cell_looks = pick_cell_looks();

}  // namespace

int cell_look(int cell) { return cell_looks[cell]; }

}  // namespace frame
