// screenshot_probe: what scripts/install_test reads off the game's screenshots.
//   screenshot_probe info SHOT.lbm          width, height and how many colours it uses
//   screenshot_probe diff A.lbm B.lbm X Y W H
//                                           the smallest rectangle that holds every pixel
//                                           of the area X Y W H that differs between A and
//                                           B, as "x y w h", or "none"
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

#include "picture/picture_reader.h"

namespace {

constexpr size_t MAX_PIXELS = 1024 * 1024;

struct Shot {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(MAX_PIXELS);
    uint8_t colour_map[picture::COLOUR_MAP_SIZE];
    picture::PictureShape shape{};
    int stride = 0;

    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * stride + x]; }
};

bool load(const char* path, Shot* shot) {
    picture::PictureTarget target{shot->pixels.data(), shot->pixels.size(), shot->colour_map, {}};
    if (const char* message = picture::read_picture_file(path, &target)) {
        std::fprintf(stderr, "screenshot_probe: %s: %s", path, message);
        return false;
    }
    shot->shape = target.shape;
    shot->stride = target.shape.row_bytes * 8;
    return true;
}

int info(const char* path) {
    Shot shot;
    if (!load(path, &shot)) return 1;
    std::set<uint8_t> colours;
    for (int y = 0; y < shot.shape.height; ++y)
        for (int x = 0; x < shot.shape.width; ++x) colours.insert(shot.at(x, y));
    std::printf("%d %d %zu\n", shot.shape.width, shot.shape.height, colours.size());
    return 0;
}

int diff(const char* a_path, const char* b_path, int x0, int y0, int w, int h) {
    Shot a;
    Shot b;
    if (!load(a_path, &a) || !load(b_path, &b)) return 1;
    if (a.shape.width != b.shape.width || a.shape.height != b.shape.height || x0 < 0 || y0 < 0 ||
        x0 + w > a.shape.width || y0 + h > a.shape.height) {
        std::fprintf(stderr, "screenshot_probe: the pictures or the area do not match\n");
        return 1;
    }
    int left = x0 + w, top = y0 + h, right = -1, bottom = -1;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if (a.at(x, y) == b.at(x, y)) continue;
            left = x < left ? x : left;
            top = y < top ? y : top;
            right = x > right ? x : right;
            bottom = y > bottom ? y : bottom;
        }
    }
    if (right < 0) {
        std::printf("none\n");
    } else {
        std::printf("%d %d %d %d\n", left, top, right - left + 1, bottom - top + 1);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "info") return info(argv[2]);
    if (argc == 8 && std::string_view(argv[1]) == "diff") {
        return diff(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]));
    }
    std::fprintf(stderr, "usage: screenshot_probe info SHOT.lbm | diff A.lbm B.lbm X Y W H\n");
    return 2;
}
