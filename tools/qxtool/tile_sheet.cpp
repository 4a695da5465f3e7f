/*
 * Maps tile numbers to places on the enlarged sheet and in the packed artwork picture, and loads
 * that picture from a numbered set or a file. Both mappings count tiles row by row, TILES_ACROSS
 * to a row, and have to agree on that.
 */
#include "qxtool/tile_sheet.h"

#include <cstdio>
#include <cstring>

#include "files/config.h"

namespace qxtool {

namespace {

bool set_number(const char* text, int* set) {
    if (std::strlen(text) != 1 || text[0] < '0' || text[0] >= '0' + picture::ARTWORK_SET_COUNT) return false;
    *set = text[0] - '0';
    return true;
}

}  // namespace

// Tile 13 is in column 1: 2 + 1 * (96 + 2) = 100.
int tile_cell_x(int tile) { return GRID_LINE + (tile % TILES_ACROSS) * (CELL + GRID_LINE); }

// Tile 13 is in row 1: 2 + 1 * (14 + 96 + 2) = 114.
int tile_cell_y(int tile) { return GRID_LINE + (tile / TILES_ACROSS) * (LABEL_HEIGHT + CELL + GRID_LINE); }

int set_pixel_index(int tile, int row, int column) {
    // The first pixel of tile 13 is at 24 * 320 + 24 = 7704.
    return (TILE * (tile / TILES_ACROSS) + row) * picture::ARTWORK_WIDTH + TILE * (tile % TILES_ACROSS) + column;
}

Rgb empty_colour(int row, int column) { return ((row + column) & 1) ? EMPTY_DARK : EMPTY_LIGHT; }

bool load_tile_source(const char* command, const char* name, std::vector<uint8_t>& pixels, uint8_t* palette) {
    int set;
    // A single digit in range names a set, even if a file has that name.
    if (set_number(name, &set)) {
        files::set_default_config();
        files::read_config();
        if (const char* message = picture::load_artwork_set(set)) {
            std::fprintf(stderr, "qxtool %s: %s", command, message);
            return false;
        }
        // The copy does not grow the vector: the caller must size it to at least ARTWORK_PIXELS
        // beforehand.
        std::memcpy(pixels.data(), picture::artwork_sets[set].pixels, picture::ARTWORK_PIXELS);
        std::memcpy(palette, picture::artwork_sets[set].palette, picture::COLOUR_MAP_SIZE);
        return true;
    }
    picture::PictureTarget target{pixels.data(), pixels.size(), palette, {}};
    if (const char* message = picture::read_picture_file(name, &target)) {
        std::fprintf(stderr, "qxtool %s: %s:%s", command, name, message);
        return false;
    }
    // Eight pixels to a row byte, so 40 bytes make 320. The file is already decoded here, so a
    // refusal can leave pixels and palette changed.
    if (target.shape.row_bytes * 8 != picture::ARTWORK_WIDTH) {
        std::fprintf(stderr, "qxtool %s: %s is not a %d pixel wide artwork picture\n", command, name,
                     picture::ARTWORK_WIDTH);
        return false;
    }
    return true;
}

}  // namespace qxtool
