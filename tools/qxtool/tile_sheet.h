// The tile sheet of `qxtool png --tiles`: an artwork set's 96 tiles, each
// enlarged SCALE times under a strip with its number, on a grid. import-art
// reads the same sheet back, so both take its geometry from here.
#pragma once
#include <cstdint>
#include <vector>

#include "picture/artwork_set.h"
#include "picture/picture_reader.h"
#include "qxtool/png_canvas.h"

namespace qxtool {

constexpr int TILES_ACROSS = 12;
constexpr int TILES_DOWN = 8;
constexpr int TILE_COUNT = TILES_ACROSS * TILES_DOWN;
constexpr int TILE = 24;
constexpr int SCALE = 4;
constexpr int CELL = TILE * SCALE;
constexpr int GRID_LINE = 2;
constexpr int SHEET_WIDTH = TILES_ACROSS * (CELL + GRID_LINE) + GRID_LINE;
constexpr int SHEET_HEIGHT = TILES_DOWN * (LABEL_HEIGHT + CELL + GRID_LINE) + GRID_LINE;

constexpr Rgb GRID_COLOUR = {128, 128, 128};
constexpr Rgb EMPTY_LIGHT = {112, 112, 112};  // colour 0 is see-through in the game:
constexpr Rgb EMPTY_DARK = {80, 80, 80};      // shown as a checkerboard

// The top-left corner of tile t's number strip on the sheet; its pixels
// start LABEL_HEIGHT below.
int tile_cell_x(int tile);
int tile_cell_y(int tile);

// Pixel (i, j) of a tile: where in the 320 x 200 set, and which checkerboard
// colour stands for colour 0 there on the sheet.
int set_pixel_index(int tile, int row, int column);
Rgb empty_colour(int row, int column);

// The set's 320 x 200 picture and palette: set 0..3 as configured, or any
// picture file of that width. False with a message naming `command`.
bool load_tile_source(const char* command, const char* name, std::vector<uint8_t>& pixels, uint8_t* palette);

}  // namespace qxtool
