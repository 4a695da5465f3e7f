#include "picture/png_writer.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "files/safe_file.h"
#include "picture/picture_writer.h"

namespace picture {

namespace {

constexpr int PALETTE_ENTRIES = 256;
constexpr size_t OUTPUT_BUFFER_SIZE = 4096;

// The encoder hands over a few bytes at a time; they go to the file in
// blocks. A failed write removes the temporary file at once (and logs why);
// the later writes then do nothing, and the save fails at its end.
struct Output {
    files::TempFile file;
    uint8_t pending[OUTPUT_BUFFER_SIZE];
    size_t length;
};

void flush_output(Output* out) {
    if (out->length > 0) files::write_temp(&out->file, out->pending, out->length);
    out->length = 0;
}

void write_bytes(png_structp png, png_bytep data, png_size_t length) {
    Output* out = static_cast<Output*>(png_get_io_ptr(png));
    while (length > 0) {
        if (out->length == OUTPUT_BUFFER_SIZE) flush_output(out);
        const size_t n = std::min(length, OUTPUT_BUFFER_SIZE - out->length);
        std::memcpy(out->pending + out->length, data, n);
        out->length += n;
        data += n;
        length -= n;
    }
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

// Builds the picture in a temporary file; put in place by commit_temp_file,
// or by commit_new_file when no existing file may be replaced.
bool write_png_file(const char* path, int width, int height, PngColours colours, const uint8_t* palette,
                    PngRowSource rows, const void* context, bool replace) {
    if (width < 1 || height < 1) return false;
    static Output out;
    out.length = 0;
    if (!files::begin_temp_file(&out.file, path, PICTURE_FILE_MODE)) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool encoded = info != nullptr && encode(png, info, &out, width, height, colours, palette, rows, context);
    png_destroy_write_struct(&png, &info);
    if (!encoded) {
        files::discard_temp_file(&out.file);
        return false;
    }
    flush_output(&out);
    return replace ? files::commit_temp_file(&out.file) : files::commit_new_file(&out.file);
}

}  // namespace

bool write_png(const char* path, int width, int height, PngColours colours, const uint8_t* palette,
               PngRowSource rows, const void* context) {
    return write_png_file(path, width, height, colours, palette, rows, context, true);
}

bool write_new_png(const char* path, int width, int height, PngColours colours, const uint8_t* palette,
                   PngRowSource rows, const void* context) {
    return write_png_file(path, width, height, colours, palette, rows, context, false);
}

}  // namespace picture
