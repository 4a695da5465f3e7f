#include "platform/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xutil.h>
#endif

namespace platform {

#ifdef SDL_VIDEO_DRIVER_X11

namespace {

constexpr int PALETTE_SIZE = 256;
constexpr int BYTE_BITS = 8;
constexpr int PIXEL_BITS = 32;
constexpr int BAND_ROWS = 32;  // display rows converted and sent at a time
constexpr unsigned long BLACK = 0;  // no bit of red, green or blue

// The window as direct updates see it; `band` is null while they are off.
struct Window {
    Display* display = nullptr;
    ::Window id = 0;
    GC gc = nullptr;
    XImage* band = nullptr;  // BAND_ROWS rows of the display, scaled, as the window's pixels
    Visual* visual = nullptr;
    int scale = 0;     // window pixels per display pixel, each way
    int origin_x = 0;  // where the display's corner lies in the window
    int origin_y = 0;
    int width = 0;  // the window's own size
    int height = 0;
    unsigned char palette_rgb[3 * PALETTE_SIZE] = {};
    uint32_t pixel_values[PALETTE_SIZE] = {};  // the window's pixel for each palette entry
};

Window window;  // the X window

// An 8-bit colour component placed in the bits of `mask`.
uint32_t place_component(unsigned value, unsigned long mask) {
    if (mask == 0) return 0;
    const int shift = __builtin_ctzl(mask);
    const int bits = __builtin_popcountl(mask);
    const uint32_t scaled = bits >= BYTE_BITS ? value << (bits - BYTE_BITS) : value >> (BYTE_BITS - bits);
    return static_cast<uint32_t>((static_cast<unsigned long>(scaled) << shift) & mask);
}

void translate_palette() {
    if (window.visual == nullptr) return;
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        window.pixel_values[i] = place_component(window.palette_rgb[3 * i], window.visual->red_mask) |
                                 place_component(window.palette_rgb[3 * i + 1], window.visual->green_mask) |
                                 place_component(window.palette_rgb[3 * i + 2], window.visual->blue_mask);
    }
}

void drop_band() {
    if (window.band != nullptr) XDestroyImage(window.band);  // frees its rows too
    window.band = nullptr;
}

// Pixel values made of red, green and blue bit fields: a true-colour visual,
// or a direct-colour one, whose colour map the media layer fills as a ramp.
bool shows_colours_by_masks(const XWindowAttributes& attributes) {
    const int visual_class = attributes.visual->c_class;
    return visual_class == TrueColor || visual_class == DirectColor;
}

// The scale the media layer shows the mode at in a window of this size: the
// largest that fits, when it is a whole number and fills one side exactly.
int whole_scale(int window_width, int window_height, int mode_width, int mode_height) {
    const int scale = std::min(window_width / mode_width, window_height / mode_height);
    if (scale < 1) return 0;
    const bool fills_a_side = window_width == mode_width * scale || window_height == mode_height * scale;
    return fills_a_side ? scale : 0;
}

// A band as wide as the window, in its pixel format, with the host's byte
// order (the display converts when its own differs).
XImage* make_band(const XWindowAttributes& attributes, int scale) {
    const int height = BAND_ROWS * scale;
    const size_t row_bytes = static_cast<size_t>(attributes.width) * sizeof(uint32_t);
    char* rows = static_cast<char*>(std::malloc(row_bytes * height));
    if (rows == nullptr) return nullptr;
    XImage* band = XCreateImage(window.display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                                0, rows, static_cast<unsigned>(attributes.width), static_cast<unsigned>(height),
                                PIXEL_BITS, static_cast<int>(row_bytes));
    if (band == nullptr) {
        std::free(rows);
        return nullptr;
    }
    if (band->bits_per_pixel != PIXEL_BITS) {
        XDestroyImage(band);
        return nullptr;
    }
    const uint16_t probe = 1;
    band->byte_order = *reinterpret_cast<const uint8_t*>(&probe) == 1 ? LSBFirst : MSBFirst;
    return band;
}

// Converts `rows` display rows of `area` from `top` into the band, each pixel
// a scale x scale block, and sends them.
void send_rows(const uint8_t* pixels, int pitch, const ModeArea& area, int top, int rows) {
    const int scale = window.scale;
    const int width = area.w * scale;
    const size_t row_bytes = static_cast<size_t>(width) * sizeof(uint32_t);
    for (int r = 0; r < rows; ++r) {
        const uint8_t* from = pixels + static_cast<size_t>(top + r) * pitch + area.x;
        auto* first = reinterpret_cast<uint32_t*>(window.band->data + static_cast<size_t>(r * scale) *
                                                                          window.band->bytes_per_line);
        uint32_t* to = first;
        for (int x = 0; x < area.w; ++x) {
            const uint32_t value = window.pixel_values[from[x]];
            for (int k = 0; k < scale; ++k) *to++ = value;
        }
        for (int k = 1; k < scale; ++k) {
            std::memcpy(window.band->data + static_cast<size_t>(r * scale + k) * window.band->bytes_per_line, first,
                        row_bytes);
        }
    }
    XPutImage(window.display, window.id, window.gc, window.band, 0, 0, window.origin_x + area.x * scale,
              window.origin_y + top * scale, static_cast<unsigned>(width), static_cast<unsigned>(rows * scale));
}

}  // namespace

void follow_window(int mode_width, int mode_height) {
    forget_window();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr ||
        info.info.x11.window == 0) {
        return;
    }
    window.display = info.info.x11.display;
    window.id = info.info.x11.window;
    // From here on the connection is known, whether or not direct updates
    // can be made.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(window.display, window.id, &attributes) == 0 || !shows_colours_by_masks(attributes)) {
        return;
    }
    const int scale = whole_scale(attributes.width, attributes.height, mode_width, mode_height);
    if (scale == 0) return;
    window.band = make_band(attributes, scale);
    if (window.band == nullptr) return;
    window.gc = XCreateGC(window.display, window.id, 0, nullptr);
    window.visual = attributes.visual;
    window.scale = scale;
    window.origin_x = (attributes.width - mode_width * scale) / 2;
    window.origin_y = (attributes.height - mode_height * scale) / 2;
    window.width = attributes.width;
    window.height = attributes.height;
    translate_palette();
}

void forget_window() {
    drop_band();
    if (window.gc != nullptr) XFreeGC(window.display, window.gc);
    // The palette outlives the window: the next window shows it too.
    Window forgotten;
    std::memcpy(forgotten.palette_rgb, window.palette_rgb, sizeof forgotten.palette_rgb);
    window = forgotten;
}

void set_window_palette(const unsigned char* rgb) {
    std::memcpy(window.palette_rgb, rgb, sizeof window.palette_rgb);
    translate_palette();
}

bool show_in_window(const uint8_t* pixels, int pitch, const ModeArea* areas, int count) {
    if (window.band == nullptr) return false;
    for (int i = 0; i < count; ++i) {
        const ModeArea& area = areas[i];
        for (int top = area.y; top < area.y + area.h; top += BAND_ROWS) {
            send_rows(pixels, pitch, area, top, std::min(BAND_ROWS, area.y + area.h - top));
        }
    }
    XFlush(window.display);
    return true;
}

bool show_whole_in_window(const uint8_t* pixels, int pitch, int width, int height) {
    if (window.band == nullptr) return false;
    // The borders only: painting the mode's place black first would flash.
    const int right = window.origin_x + width * window.scale;
    const int bottom = window.origin_y + height * window.scale;
    XRectangle borders[] = {
        {0, 0, static_cast<unsigned short>(window.width), static_cast<unsigned short>(window.origin_y)},
        {0, static_cast<short>(bottom), static_cast<unsigned short>(window.width),
         static_cast<unsigned short>(window.height - bottom)},
        {0, 0, static_cast<unsigned short>(window.origin_x), static_cast<unsigned short>(window.height)},
        {static_cast<short>(right), 0, static_cast<unsigned short>(window.width - right),
         static_cast<unsigned short>(window.height)},
    };
    XSetForeground(window.display, window.gc, BLACK);
    XFillRectangles(window.display, window.id, window.gc, borders, sizeof borders / sizeof borders[0]);
    const ModeArea whole = {0, 0, width, height};
    return show_in_window(pixels, pitch, &whole, 1);
}

int window_connection() { return window.display != nullptr ? ConnectionNumber(window.display) : -1; }

bool window_has_news() {
    // Without direct updates the media layer shows some rectangle updates
    // only at its next pump.
    return window.band == nullptr || XEventsQueued(window.display, QueuedAfterReading) > 0;
}

#else  // a media layer without X: every update goes through it

void follow_window(int, int) {}
void forget_window() {}
void set_window_palette(const unsigned char*) {}
bool show_in_window(const uint8_t*, int, const ModeArea*, int) { return false; }
bool show_whole_in_window(const uint8_t*, int, int, int) { return false; }
int window_connection() { return -1; }
bool window_has_news() { return true; }

#endif

}  // namespace platform
