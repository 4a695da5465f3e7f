// The canvas keeps an image of the whole screen in RGBA and the 256 colours as
// RGBA words; a paint converts only the rows of one area and puts just those
// on the canvas.
#include "platform/canvas_web.h"

#include <emscripten.h>

#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/surface.h"

namespace platform {

namespace {

// A desynchronized context hands each paint to the display without a whole
// frame of the page around it, which halves what a moving picture costs.
EM_JS(void, canvas_open, (int width, int height), {
    var ctx = Module['canvas'].getContext('2d', {desynchronized: true});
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

}  // namespace

void open_canvas() { canvas_open(SCREEN_WIDTH, SCREEN_HEIGHT); }

void set_canvas_colours(const unsigned char* rgb) { canvas_colours(rgb); }

void paint_canvas(const uint8_t* indices, const ScreenArea& area) {
    canvas_paint(indices, area.x, area.y, area.w, area.h);
}

void tell_page_first_picture() { canvas_first_picture(); }

void offer_screen_as_png(const char* name) {
    download_png(screen_row(0), SCREEN_WIDTH, SCREEN_WIDTH, SCREEN_HEIGHT, screen.current_palette, name);
}

}  // namespace platform
