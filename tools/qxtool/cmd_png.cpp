// qxtool png IN.lbm OUT.png         any picture the game reads, as an indexed PNG
// qxtool png --tiles SET OUT.png    a set's 96 tiles enlarged on a numbered grid;
//                                   SET is 0..3 (the configured artwork) or a picture file
// qxtool png --level N [--archive A] OUT.png
// qxtool png --level-file F OUT.png  a level drawn as the play field shows it, with the
//                                   configured artwork
// qxtool png --sheet [--archive A] OUT.png
//                                   every level of the archive, small and numbered, on one sheet
#include "qxtool/cmd_png.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "archive/level_archive.h"
#include "archive/level_records.h"
#include "archive/level_text.h"
#include "engine/level.h"
#include "engine/play_grid.h"
#include "files/config.h"
#include "files/data_dir.h"
#include "frame/play_field.h"
#include "frame/shown_game.h"
#include "picture/artwork_set.h"
#include "picture/picture_reader.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"
#include "qxtool/cmd_levels.h"
#include "qxtool/options.h"
#include "qxtool/png_canvas.h"
#include "qxtool/tile_sheet.h"

namespace qxtool {

namespace {

constexpr size_t MAX_PICTURE_PIXELS = 1024 * 1024;
constexpr int FOLDER_LIST_CAPACITY = 1024;  // 1024 wide, the widest plane row the reader takes

// Level sheet geometry: the play field with its frame, a third of its size,
// SHEET_COLUMNS to a row.
constexpr int FIELD_FRAME_LEFT = 8;
constexpr int FIELD_FRAME_TOP = 36;
constexpr int FIELD_FRAME_WIDTH = 624;
constexpr int FIELD_FRAME_HEIGHT = 408;
constexpr int SHRINK = 3;
constexpr int THUMB_WIDTH = FIELD_FRAME_WIDTH / SHRINK;
constexpr int THUMB_HEIGHT = FIELD_FRAME_HEIGHT / SHRINK;
constexpr int SHEET_COLUMNS = 6;

int usage() {
    std::fprintf(stderr,
                 "usage: qxtool png IN.lbm OUT.png | qxtool png --tiles SET OUT.png\n"
                 "       qxtool png --level N [--archive A] OUT.png | qxtool png --level-file F OUT.png\n"
                 "       qxtool png --sheet [--archive A] OUT.png\n");
    return 2;
}

int convert_picture(const char* in, const char* out) {
    std::vector<uint8_t> pixels(MAX_PICTURE_PIXELS);
    uint8_t colour_map[picture::COLOUR_MAP_SIZE];
    picture::PictureTarget target{pixels.data(), pixels.size(), colour_map, {}};
    if (const char* message = picture::read_picture_file(in, &target)) {
        std::fprintf(stderr, "qxtool png: %s:%s", in, message);
        return 1;
    }
    const picture::PictureShape& s = target.shape;
    if (s.width == 0 || s.height == 0) {
        std::fprintf(stderr, "qxtool png: %s has no pixels\n", in);
        return 1;
    }
    if (!write_indexed_png(out, s.width, s.height, s.row_bytes * 8, pixels.data(), colour_map)) {
        std::fprintf(stderr, "qxtool png: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

int draw_tile_sheet(const char* set_name, const char* out) {
    std::vector<uint8_t> pixels(picture::ARTWORK_PIXELS);
    uint8_t palette[picture::COLOUR_MAP_SIZE];
    if (!load_tile_source("png", set_name, pixels, palette)) return 1;

    Canvas sheet = make_canvas(SHEET_WIDTH, SHEET_HEIGHT, GRID_COLOUR);
    for (int t = 0; t < TILE_COUNT; ++t) {
        const int x = tile_cell_x(t);
        const int y = tile_cell_y(t);
        fill(sheet, x, y, CELL, LABEL_HEIGHT, LABEL_COLOUR);
        draw_number(sheet, x + 2, y + 2, t);
        for (int i = 0; i < TILE; ++i)
            for (int j = 0; j < TILE; ++j) {
                const uint8_t v = pixels[set_pixel_index(t, i, j)];
                const Rgb colour = v != 0 ? Rgb{palette[3 * v], palette[3 * v + 1], palette[3 * v + 2]}
                                          : empty_colour(i, j);
                fill(sheet, x + j * SCALE, y + LABEL_HEIGHT + i * SCALE, SCALE, SCALE, colour);
            }
    }
    if (!write_canvas_png(out, sheet)) {
        std::fprintf(stderr, "qxtool png: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

// The four configured sets merged into one palette and cut into the tile bank,
// as the game does at start-up.
bool load_game_artwork() {
    files::set_default_config();
    files::read_config();
    platform::reset_palette();
    for (int set = 0; set < picture::ARTWORK_SET_COUNT; ++set) {
        if (const char* message = picture::load_artwork_set(set)) {
            char folders[FOLDER_LIST_CAPACITY];
            files::describe_data_folders(folders, sizeof folders);
            std::fprintf(stderr, "qxtool png: %.*s; looked in %s; build the game's data\n",
                         static_cast<int>(std::strcspn(message, "\n")), message, folders);
            return false;
        }
        picture::merge_artwork_palette(set);
    }
    picture::build_tile_bank();
    return true;
}

// The level being drawn.
frame::ShownGame shown;

// The game's own drawing of the play field in the game grid, onto the screen.
void draw_field_on_screen() {
    platform::clear_screen();
    frame::draw_play_field(shown.game, false);  // a level seen, not played: no player line
}

// The screen after the game's own drawing of the play field, as a PNG.
int draw_level(const char* out) {
    draw_field_on_screen();
    std::vector<uint8_t> pixels(static_cast<size_t>(platform::SCREEN_WIDTH) * platform::SCREEN_HEIGHT);
    for (int y = 0; y < platform::SCREEN_HEIGHT; ++y) {
        std::memcpy(&pixels[static_cast<size_t>(y) * platform::SCREEN_WIDTH], platform::screen_row(y),
                    platform::SCREEN_WIDTH);
    }
    if (!write_indexed_png(out, platform::SCREEN_WIDTH, platform::SCREEN_HEIGHT, platform::SCREEN_WIDTH, pixels.data(),
                           platform::screen.merged_palette.rgb)) {
        std::fprintf(stderr, "qxtool png: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

// The framed play field on the screen, shrunk onto the sheet at (x, y): each
// pixel the average colour of the SHRINK x SHRINK pixels it stands for.
void shrink_field_onto(Canvas& sheet, int x, int y) {
    const uint8_t* rgb = platform::screen.merged_palette.rgb;
    for (int ty = 0; ty < THUMB_HEIGHT; ++ty) {
        for (int tx = 0; tx < THUMB_WIDTH; ++tx) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < SHRINK; ++dy) {
                const uint8_t* row = platform::screen_row(FIELD_FRAME_TOP + SHRINK * ty + dy);
                for (int dx = 0; dx < SHRINK; ++dx) {
                    const uint8_t index = row[FIELD_FRAME_LEFT + SHRINK * tx + dx];
                    for (int c = 0; c < 3; ++c) sum[c] += rgb[3 * index + c];
                }
            }
            constexpr int area = SHRINK * SHRINK;
            fill(sheet, x + tx, y + ty, 1, 1,
                 Rgb{static_cast<uint8_t>(sum[0] / area), static_cast<uint8_t>(sum[1] / area),
                     static_cast<uint8_t>(sum[2] / area)});
        }
    }
}

// Every level of the archive as a small picture under its number.
int draw_level_sheet(const char* archive_path, const char* out) {
    char path[files::PATH_CAPACITY];
    if (!choose_archive(archive_path, path)) {
        report_no_archive("png");
        return 1;
    }
    int levels = 0;
    while (levels < archive::MAX_RECORDS / 2) {
        uint8_t record[engine::LEVEL_RECORD_BYTES];
        if (archive::read_level_record(levels + 1, record, sizeof record) != engine::LEVEL_RECORD_BYTES) break;
        ++levels;
    }
    if (levels == 0) {
        std::fprintf(stderr, "qxtool png: %s holds no level\n", path);
        return 1;
    }
    if (!load_game_artwork()) return 1;

    const int rows = (levels + SHEET_COLUMNS - 1) / SHEET_COLUMNS;
    Canvas sheet = make_canvas(SHEET_COLUMNS * (THUMB_WIDTH + GRID_LINE) + GRID_LINE,
                               rows * (LABEL_HEIGHT + THUMB_HEIGHT + GRID_LINE) + GRID_LINE, GRID_COLOUR);
    for (int n = 1; n <= levels; ++n) {
        const int x = GRID_LINE + ((n - 1) % SHEET_COLUMNS) * (THUMB_WIDTH + GRID_LINE);
        const int y = GRID_LINE + ((n - 1) / SHEET_COLUMNS) * (LABEL_HEIGHT + THUMB_HEIGHT + GRID_LINE);
        fill(sheet, x, y, THUMB_WIDTH, LABEL_HEIGHT, LABEL_COLOUR);
        draw_number(sheet, x + 2, y + 2, n);
        frame::decode_level(shown, n);
        draw_field_on_screen();
        shrink_field_onto(sheet, x, y + LABEL_HEIGHT);
    }
    if (!write_canvas_png(out, sheet)) {
        std::fprintf(stderr, "qxtool png: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

int draw_archive_level(const char* number, const char* archive_path, const char* out) {
    long level;
    if (!parse_int(number, 0, 255, &level)) return usage();
    char path[files::PATH_CAPACITY];
    if (level > 0 && !choose_archive(archive_path, path)) {
        report_no_archive("png");
        return 1;
    }
    if (!frame::decode_level(shown, static_cast<int>(level))) {
        std::fprintf(stderr, "qxtool png: the archive holds no level %ld\n", level);
        return 1;
    }
    if (!load_game_artwork()) return 1;
    return draw_level(out);
}

int draw_level_file(const char* file, const char* out) {
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    char error[archive::LEVEL_TEXT_ERROR_CAPACITY];
    if (!archive::read_level_file(file, record, error)) {
        std::fprintf(stderr, "qxtool png: %s: %s\n", file, error);
        return 1;
    }
    engine::unpack_level_record(shown.game, record, engine::LEVEL_RECORD_BYTES);
    if (!load_game_artwork()) return 1;
    return draw_level(out);
}

}  // namespace

int run_png(int argc, char** argv) {
    if (argc >= 2 && !output_allowed("png", argv[argc - 1])) return 1;
    if (argc == 3 && std::strcmp(argv[0], "--level") == 0) return draw_archive_level(argv[1], nullptr, argv[2]);
    if (argc == 5 && std::strcmp(argv[0], "--level") == 0 && std::strcmp(argv[2], "--archive") == 0) {
        return draw_archive_level(argv[1], argv[3], argv[4]);
    }
    if (argc == 3 && std::strcmp(argv[0], "--level-file") == 0) return draw_level_file(argv[1], argv[2]);
    if (argc == 3 && std::strcmp(argv[0], "--tiles") == 0) return draw_tile_sheet(argv[1], argv[2]);
    if (argc == 2 && std::strcmp(argv[0], "--sheet") == 0) return draw_level_sheet(nullptr, argv[1]);
    if (argc == 4 && std::strcmp(argv[0], "--sheet") == 0 && std::strcmp(argv[1], "--archive") == 0) {
        return draw_level_sheet(argv[2], argv[3]);
    }
    if (argc == 2 && argv[0][0] != '-') return convert_picture(argv[0], argv[1]);
    return usage();
}

}  // namespace qxtool
