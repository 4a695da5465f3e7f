// Any byte string handed to the picture reader: it must return, never write
// outside its buffers, and on success describe a picture that fits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "picture/picture_reader.h"

namespace {

// Exactly the artwork reader's sizes, on the heap so that any stray write
// lands in a sanitizer redzone.
uint8_t* pixels = static_cast<uint8_t*>(std::malloc(picture::PICTURE_BUFFER_SIZE));
uint8_t* colour_map = static_cast<uint8_t*>(std::malloc(picture::COLOUR_MAP_SIZE));

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    picture::PictureTarget target{pixels, picture::PICTURE_BUFFER_SIZE, colour_map, {}};
    const char* message = picture::read_picture_bytes(data, size, &target);
    if (message == nullptr) {
        const picture::PictureShape& s = target.shape;
        if (s.height > 0 && s.row_bytes > 0 &&
            (s.planes > picture::MAX_PLANES || s.row_bytes > picture::MAX_ROW_BYTES ||
             static_cast<size_t>(s.row_bytes) * 8 * static_cast<size_t>(s.height) > picture::PICTURE_BUFFER_SIZE)) {
            // A picture that decoded but cannot have fitted: the checks are wrong.
            std::abort();
        }
    } else if (std::strlen(message) == 0) {
        std::abort();
    }
    return 0;
}
