// Presenting in a browser tab. The canvas shows a copy of the screen kept
// here; an update compares the screen with that copy and converts only the
// rows that differ into colours for the canvas, so a frame in which little
// moves costs the page little.
#include "platform/present_web.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/palette.h"
#include "platform/surface.h"
#include "platform/tile_bank.h"
#include "platform/video.h"

namespace platform {

namespace {

uint8_t shown[SCREEN_HEIGHT][SCREEN_WIDTH];  // what the canvas shows, as palette indices
bool picture_shown = false;

// The canvas's 2D context, an image of the whole screen in RGBA and the
// 256 colours as RGBA words.
EM_JS(void, canvas_open, (int width, int height), {
    var ctx = Module['canvas'].getContext('2d');
    var image = ctx.createImageData(width, height);
    Module.screenCanvas = {
        ctx: ctx,
        image: image,
        pixels: new Uint32Array(image.data.buffer),
        colours: new Uint32Array(256)
    };
});

EM_JS(void, canvas_colours, (const uint8_t* rgb), {
    var colours = Module.screenCanvas.colours;
    for (var i = 0; i < 256; ++i) {
        colours[i] = 0xff000000 | HEAPU8[rgb + 3 * i + 2] << 16 | HEAPU8[rgb + 3 * i + 1] << 8 | HEAPU8[rgb + 3 * i];
    }
});

// Converts a rectangle of `indices` (a whole screen of them) and puts it on the canvas.
EM_JS(void, canvas_paint, (const uint8_t* indices, int x, int y, int w, int h), {
    var canvas = Module.screenCanvas;
    var width = canvas.image.width;
    for (var row = y; row < y + h; ++row) {
        var from = indices + row * width + x;
        var to = row * width + x;
        for (var i = 0; i < w; ++i) canvas.pixels[to + i] = canvas.colours[HEAPU8[from + i]];
    }
    canvas.ctx.putImageData(canvas.image, 0, 0, x, y, w, h);
});

// Tells the page that the game's first picture is on the canvas.
EM_JS(void, canvas_first_picture, (), {
    if (Module.onFirstPicture) Module.onFirstPicture();
});

// Draws rows of palette indices onto a canvas of the page's own and hands its
// PNG to the browser as a download. The pixels are taken before returning.
EM_JS(void, download_png, (const uint8_t* pixels, int pitch, int width, int height, const uint8_t* rgb,
                           const char* name_text), {
    var name = UTF8ToString(name_text);
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var ctx = canvas.getContext('2d');
    var image = ctx.createImageData(width, height);
    for (var y = 0; y < height; ++y) {
        for (var x = 0; x < width; ++x) {
            var index = HEAPU8[pixels + y * pitch + x];
            var at = 4 * (y * width + x);
            image.data[at] = HEAPU8[rgb + 3 * index];
            image.data[at + 1] = HEAPU8[rgb + 3 * index + 1];
            image.data[at + 2] = HEAPU8[rgb + 3 * index + 2];
            image.data[at + 3] = 255;
        }
    }
    ctx.putImageData(image, 0, 0);
    canvas.toBlob(function(blob) {
        var link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = name;
        link.click();
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
    }, 'image/png');
});

// Copies the rows of the area that differ into `shown`; false when none did,
// else the first and last of them.
bool take_changed_rows(int x, int y, int w, int h, int* first, int* last) {
    *first = -1;
    for (int row = y; row < y + h; ++row) {
        const uint8_t* from = screen_row(row) + x;
        if (std::memcmp(&shown[row][x], from, static_cast<size_t>(w)) == 0) continue;
        std::memcpy(&shown[row][x], from, static_cast<size_t>(w));
        if (*first < 0) *first = row;
        *last = row;
    }
    return *first >= 0;
}

}  // namespace

void open_canvas() {
    std::memset(shown, 0, sizeof shown);
    canvas_open(SCREEN_WIDTH, SCREEN_HEIGHT);
}

void set_canvas_colours(const unsigned char* rgb) {
    canvas_colours(rgb);
    canvas_paint(&shown[0][0], 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}

void offer_screen_as_png(const char* name) {
    download_png(screen_row(0), screen.pitch, SCREEN_WIDTH, SCREEN_HEIGHT, current_palette, name);
}

void update_screen() { update_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT); }

void update_rect(int x, int y, int w, int h) {
    unlock_screen();
    if (!video_ready()) return;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + w, SCREEN_WIDTH);
    const int bottom = std::min(y + h, SCREEN_HEIGHT);
    int first = 0;
    int last = 0;
    if (right <= left || bottom <= top || !take_changed_rows(left, top, right - left, bottom - top, &first, &last)) {
        return;
    }
    canvas_paint(&shown[0][0], left, first, right - left, last - first + 1);
    if (picture_shown) return;
    picture_shown = true;
    canvas_first_picture();
}

void update_cell(int x, int y) { update_rect(x, y, TILE_SIZE, TILE_SIZE); }

}  // namespace platform
