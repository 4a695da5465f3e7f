// screenshot_probe: what scripts/install_test reads off the game's screenshots.
//   screenshot_probe info SHOT.lbm          width, height and how many colours it uses
//   screenshot_probe diff A.lbm B.lbm X Y W H
//                                           the smallest rectangle that holds every pixel
//                                           of the area X Y W H that differs between A and
//                                           B, as "x y w h", or "none"
//   screenshot_probe window ID SHOT.lbm LEFT TOP SCALE [X Y W H]
//                                           whether the X window ID (on $DISPLAY) shows the
//                                           screenshot's every pixel as a SCALE x SCALE block
//                                           of its colour, the screen's corner at window
//                                           pixel LEFT,TOP: "same", or how many pixels differ
//                                           and where the first one is; the screen area
//                                           X Y W H is left out (where the game draws its
//                                           own pointer, which no screenshot holds)
//   screenshot_probe colours ID             how many colours the X window ID (on $DISPLAY)
//                                           shows; 0 while it shows nothing (not mapped)
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

// An 8-bit colour component from the bits of `mask` in `pixel`.
unsigned component(unsigned long pixel, unsigned long mask) {
    const unsigned long bits = (pixel & mask) >> __builtin_ctzl(mask);
    const int width = __builtin_popcountl(mask);
    return static_cast<unsigned>(width >= 8 ? bits >> (width - 8) : bits << (8 - width));
}

struct Area {
    int x, y, w, h;
    bool holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

int window(const char* id_text, const char* path, int left, int top, int scale, Area skipped) {
    Shot shot;
    if (!load(path, &shot)) return 1;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "screenshot_probe: no X display\n");
        return 1;
    }
    const Window id = std::strtoul(id_text, nullptr, 0);
    XWindowAttributes attributes;
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, id, &attributes) != 0 && left >= 0 && top >= 0 &&
        left + shot.shape.width * scale <= attributes.width && top + shot.shape.height * scale <= attributes.height) {
        image = XGetImage(display, id, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    }
    if (image == nullptr) {
        std::fprintf(stderr, "screenshot_probe: window %s cannot hold the screen at %d,%d x%d\n", id_text, left, top,
                     scale);
        XCloseDisplay(display);
        return 1;
    }
    const Visual* visual = attributes.visual;
    long differing = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < shot.shape.height * scale; ++y) {
        for (int x = 0; x < shot.shape.width * scale; ++x) {
            if (skipped.holds(x / scale, y / scale)) continue;
            const uint8_t* rgb = shot.colour_map + 3 * shot.at(x / scale, y / scale);
            const unsigned long pixel = XGetPixel(image, left + x, top + y);
            if (component(pixel, visual->red_mask) == rgb[0] && component(pixel, visual->green_mask) == rgb[1] &&
                component(pixel, visual->blue_mask) == rgb[2]) {
                continue;
            }
            if (differing++ == 0) {
                first_x = x / scale;
                first_y = y / scale;
            }
        }
    }
    if (differing == 0) {
        std::printf("same\n");
    } else {
        std::printf("%ld window pixels differ, the first in screen pixel %d,%d\n", differing, first_x, first_y);
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}

// A window not mapped yet has no picture to read: Xlib's default handler
// would end the program on the error.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

int colours(const char* id_text) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "screenshot_probe: no X display\n");
        return 1;
    }
    XSetErrorHandler(ignore_x_error);
    const Window id = std::strtoul(id_text, nullptr, 0);
    XWindowAttributes attributes;
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, id, &attributes) != 0 && attributes.map_state == IsViewable) {
        image = XGetImage(display, id, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    }
    std::set<unsigned long> seen;
    if (image != nullptr) {
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x) seen.insert(XGetPixel(image, x, y));
        XDestroyImage(image);
    }
    std::printf("%zu\n", seen.size());
    XCloseDisplay(display);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "info") return info(argv[2]);
    if (argc == 3 && std::string_view(argv[1]) == "colours") return colours(argv[2]);
    if (argc == 8 && std::string_view(argv[1]) == "diff") {
        return diff(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]));
    }
    if ((argc == 7 || argc == 11) && std::string_view(argv[1]) == "window") {
        const Area skipped = argc == 11 ? Area{std::atoi(argv[7]), std::atoi(argv[8]), std::atoi(argv[9]),
                                               std::atoi(argv[10])}
                                        : Area{0, 0, 0, 0};
        return window(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), skipped);
    }
    std::fprintf(stderr,
                 "usage: screenshot_probe info SHOT.lbm | diff A.lbm B.lbm X Y W H | window ID SHOT.lbm LEFT TOP "
                 "SCALE [X Y W H] | colours ID\n");
    return 2;
}
