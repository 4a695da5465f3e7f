// qxtool import-art IN.png OUT.lbm [--like SET] [--tile N]: a picture painted
// in any program becomes an artwork picture the game reads. IN is the whole
// 320 x 200 set, the tile sheet that `qxtool png --tiles` writes, or with
// --tile N a single 24 x 24 tile that replaces tile N of the set. Colours are
// matched to the palette of SET (0..3, the configured sets, or a picture file;
// default 0): exactly where the palette has the colour, otherwise the nearest,
// and the pixels that changed colour are counted.
#include <cstdio>
#include <cstring>
#include <vector>

#include "picture/artwork_set.h"
#include "picture/picture_writer.h"
#include "picture/png_reader.h"
#include "qxtool/cmd_png.h"
#include "qxtool/options.h"
#include "qxtool/tile_sheet.h"

namespace qxtool {

namespace {

constexpr size_t MAX_INPUT_PIXELS = SHEET_WIDTH * SHEET_HEIGHT;  // the largest input taken
constexpr int OPAQUE_FROM = 128;  // less opaque pixels are see-through: colour 0
constexpr int PALETTE_COLOURS = 256;

// The set being built: its pixels, and its palette's colours to match.
struct ArtTarget {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(picture::ARTWORK_PIXELS);
    uint8_t palette[picture::COLOUR_MAP_SIZE];
    long changed = 0;  // pixels whose colour the palette did not hold
};

ArtTarget target;

int usage() {
    std::fprintf(stderr, "usage: qxtool import-art IN.png OUT.lbm [--like SET] [--tile N]   (SET 0..3 or a "
                         "picture file, N 0..%d)\n",
                 TILE_COUNT - 1);
    return 2;
}

bool same(const uint8_t* rgb, const uint8_t* entry) { return std::memcmp(rgb, entry, 3) == 0; }

// The palette index for a colour: the first exact one from `first` on, else
// the nearest (and the pixel counts as changed). Colour 0 is see-through in
// the game, so only a plain picture's exact colour 0 becomes it.
uint8_t match_colour(const uint8_t* rgb, int first) {
    for (int i = first; i < PALETTE_COLOURS; ++i) {
        if (same(rgb, target.palette + 3 * i)) return static_cast<uint8_t>(i);
    }
    int best = 1;
    long best_distance = -1;
    for (int i = 1; i < PALETTE_COLOURS; ++i) {
        long distance = 0;
        for (int c = 0; c < 3; ++c) {
            const long d = long{rgb[c]} - target.palette[3 * i + c];
            distance += d * d;
        }
        if (best_distance < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    ++target.changed;
    return static_cast<uint8_t>(best);
}

// A pixel of a plain picture (the whole set or one tile).
uint8_t plain_pixel(const uint8_t* rgba) { return rgba[3] < OPAQUE_FROM ? 0 : match_colour(rgba, 0); }

// A pixel of the tile sheet: the checkerboard square is colour 0, anything
// else one of the others (the sheet never shows colour 0 as a colour).
uint8_t sheet_pixel(const uint8_t* rgba, int row, int column) {
    const Rgb empty = empty_colour(row, column);
    const uint8_t empty_rgb[3] = {empty.r, empty.g, empty.b};
    if (rgba[3] < OPAQUE_FROM || same(rgba, empty_rgb)) return 0;
    return match_colour(rgba, 1);
}

const uint8_t* rgba_at(const picture::PngPicture& in, int x, int y) {
    return in.rgba + (static_cast<size_t>(y) * in.width + x) * 4;
}

void take_whole_set(const picture::PngPicture& in) {
    for (int y = 0; y < picture::ARTWORK_HEIGHT; ++y)
        for (int x = 0; x < picture::ARTWORK_WIDTH; ++x) {
            target.pixels[y * picture::ARTWORK_WIDTH + x] = plain_pixel(rgba_at(in, x, y));
        }
}

// Each enlarged pixel is read at its block's top-left corner.
void take_tile_sheet(const picture::PngPicture& in) {
    for (int t = 0; t < TILE_COUNT; ++t)
        for (int i = 0; i < TILE; ++i)
            for (int j = 0; j < TILE; ++j) {
                const uint8_t* rgba = rgba_at(in, tile_cell_x(t) + j * SCALE, tile_cell_y(t) + LABEL_HEIGHT + i * SCALE);
                target.pixels[set_pixel_index(t, i, j)] = sheet_pixel(rgba, i, j);
            }
}

void take_tile(const picture::PngPicture& in, int tile) {
    for (int i = 0; i < TILE; ++i)
        for (int j = 0; j < TILE; ++j) target.pixels[set_pixel_index(tile, i, j)] = plain_pixel(rgba_at(in, j, i));
}

void set_row(uint8_t* row, int y) {
    std::memcpy(row, target.pixels.data() + static_cast<size_t>(y) * picture::ARTWORK_WIDTH, picture::ARTWORK_WIDTH);
}

}  // namespace

int run_import_art(int argc, char** argv) {
    const char* in_path = nullptr;
    const char* out_path = nullptr;
    const char* like = "0";
    long tile = -1;
    for (int i = 0; i < argc; ++i) {
        const bool has_value = i + 1 < argc;
        if (std::strcmp(argv[i], "--like") == 0 && has_value) {
            like = argv[++i];
        } else if (std::strcmp(argv[i], "--tile") == 0 && has_value) {
            if (!parse_int(argv[++i], 0, TILE_COUNT - 1, &tile)) return usage();
        } else if (argv[i][0] == '-') {
            return usage();
        } else if (in_path == nullptr) {
            in_path = argv[i];
        } else if (out_path == nullptr) {
            out_path = argv[i];
        } else {
            return usage();
        }
    }
    if (in_path == nullptr || out_path == nullptr) return usage();
    if (!output_allowed("import-art", out_path)) return 1;
    if (!load_tile_source("import-art", like, target.pixels, target.palette)) return 1;

    std::vector<uint8_t> rgba(MAX_INPUT_PIXELS * 4);
    picture::PngPicture in{rgba.data(), rgba.size(), 0, 0};
    if (const char* message = picture::read_png(in_path, &in)) {
        std::fprintf(stderr, "qxtool import-art: %s: %s\n", in_path, message);
        return 1;
    }
    if (tile >= 0 && in.width == TILE && in.height == TILE) {
        take_tile(in, static_cast<int>(tile));
    } else if (tile < 0 && in.width == picture::ARTWORK_WIDTH && in.height == picture::ARTWORK_HEIGHT) {
        take_whole_set(in);
    } else if (tile < 0 && in.width == SHEET_WIDTH && in.height == SHEET_HEIGHT) {
        take_tile_sheet(in);
    } else {
        std::fprintf(stderr,
                     "qxtool import-art: %s is %d x %d; it must be a whole set (%d x %d), a tile sheet of "
                     "qxtool png --tiles (%d x %d), or with --tile N one tile (%d x %d)\n",
                     in_path, in.width, in.height, picture::ARTWORK_WIDTH, picture::ARTWORK_HEIGHT, SHEET_WIDTH,
                     SHEET_HEIGHT, TILE, TILE);
        return 1;
    }
    if (picture::write_picture(out_path, picture::ARTWORK_WIDTH, picture::ARTWORK_HEIGHT, set_row, target.palette) !=
        picture::PICTURE_WRITTEN) {
        std::fprintf(stderr, "qxtool import-art: cannot write %s\n", out_path);
        return 1;
    }
    std::printf("%s written; %ld pixels took the nearest colour of the palette\n", out_path, target.changed);
    return 0;
}

}  // namespace qxtool
