/*
 * Decodes a PNG into the caller's buffer with libpng's simplified API: open, read the header,
 * check the size against the buffer, then decode, closing the file on each path.
 */
#include "picture/png_reader.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>

#include "files/regular_file.h"

namespace picture {

namespace {

constexpr int MESSAGE_CAPACITY = 160;

}  // namespace

const char* read_png(const char* path, PngPicture* picture) {
    // Shared by all calls, so a returned text holds only until a later failure rewrites it.
    static char message[MESSAGE_CAPACITY];
    picture->width = 0;
    picture->height = 0;
    const int fd = files::open_regular_file(path);
    if (fd < 0) {
        std::snprintf(message, sizeof message, "the file %s", files::describe_open_failure(fd));
        return message;
    }
    FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        // A failed fdopen leaves the descriptor open; after a successful one, fclose closes both.
        close(fd);
        return "the file cannot be read";
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const char* result = nullptr;
    if (!png_image_begin_read_from_stdio(&image, file)) {
        std::snprintf(message, sizeof message, "not a PNG picture (%s)", image.message);
        result = message;
    } else if (static_cast<size_t>(image.width) * image.height * 4 > picture->capacity) {
        // Without the finishing call, which releases libpng's state itself, it must be freed here.
        png_image_free(&image);
        std::snprintf(message, sizeof message, "the picture is too large (%u x %u)", image.width, image.height);
        result = message;
    } else {
        // Set between the two calls, this makes libpng convert whatever the file holds to 4 bytes
        // a pixel; row stride 0 below means rows without gaps.
        image.format = PNG_FORMAT_RGBA;
        if (!png_image_finish_read(&image, nullptr, picture->rgba, 0, nullptr)) {
            std::snprintf(message, sizeof message, "the PNG picture is damaged (%s)", image.message);
            result = message;
        } else {
            picture->width = static_cast<int>(image.width);
            picture->height = static_cast<int>(image.height);
        }
    }
    std::fclose(file);
    return result;
}

}  // namespace picture
