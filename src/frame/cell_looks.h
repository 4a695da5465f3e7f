// Each cell of the field wears one of four looks of the background artwork:
// its ground is tile 12 x look and its tile code c is drawn as c + 12 x look.
// The looks are a drawing matter only; they are picked once, from a seeded
// generator, so a cell looks the same wherever and however often it is drawn.
#pragma once

namespace frame {

constexpr int CELL_LOOKS = 4;

// The look of grid cell i, 0 .. CELL_LOOKS - 1.
int cell_look(int cell);

}  // namespace frame
