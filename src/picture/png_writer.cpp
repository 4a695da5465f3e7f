#include "picture/png_writer.h"

#include <png.h>

#include <csetjmp>

#include "files/safe_file.h"
#include "picture/picture_writer.h"

namespace picture {

namespace {

constexpr int PALETTE_ENTRIES = 256;

struct Output {
    int fd;
    bool failed;
};

void write_bytes(png_structp png, png_bytep data, png_size_t length) {
    Output* out = static_cast<Output*>(png_get_io_ptr(png));
    if (!out->failed && !files::write_all(out->fd, data, length)) out->failed = true;
}

void flush_nothing(png_structp) {}

int png_colour_type(PngColours colours) {
    switch (colours) {
    case PngColours::INDEXED: return PNG_COLOR_TYPE_PALETTE;
    case PngColours::RGB: return PNG_COLOR_TYPE_RGB;
    case PngColours::RGBA: return PNG_COLOR_TYPE_RGB_ALPHA;
    }
    return PNG_COLOR_TYPE_RGB;
}

// libpng reports its own errors by jumping back here; nothing of ours needs
// unwinding on the way.
bool encode(png_structp png, png_infop info, Output* out, int width, int height, PngColours colours,
            const uint8_t* palette, PngRowSource rows, const void* context) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, out, write_bytes, flush_nothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 png_colour_type(colours), PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colours == PngColours::INDEXED) {
        png_color entries[PALETTE_ENTRIES];
        for (int i = 0; i < PALETTE_ENTRIES; ++i) entries[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
        png_set_PLTE(png, info, entries, PALETTE_ENTRIES);
    }
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(rows(y, context)));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool write_png(const char* path, int width, int height, PngColours colours, const uint8_t* palette,
               PngRowSource rows, const void* context) {
    if (width < 1 || height < 1) return false;
    files::TempFile file;
    if (!files::begin_temp_file(&file, path, PICTURE_FILE_MODE)) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    Output out{file.fd, false};
    const bool encoded = info != nullptr && encode(png, info, &out, width, height, colours, palette, rows, context);
    png_destroy_write_struct(&png, &info);
    if (!encoded || out.failed) {
        files::discard_temp_file(&file);
        return false;
    }
    return files::commit_temp_file(&file);
}

}  // namespace picture
