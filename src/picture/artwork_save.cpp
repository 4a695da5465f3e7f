#include "picture/artwork_save.h"

#include <cstring>

#include "files/config.h"
#include "files/data_dir.h"
#include "files/error_log.h"
#include "picture/artwork_set.h"
#include "picture/picture_writer.h"

namespace picture {

namespace {

const uint8_t* saved_pixels;  // the set being written, for the row callback

void copy_set_row(uint8_t* row_buffer, int row) {
    std::memcpy(row_buffer, saved_pixels + row * ARTWORK_WIDTH, ARTWORK_WIDTH);
}

}  // namespace

int save_artwork_set(int set) {
    if (set < 0 || set >= ARTWORK_SET_COUNT || artwork_sets[set].pixels == nullptr) return 1;
    // The configuration reader lets only bare names through; the check here
    // keeps a save inside the user directory whatever set the name.
    const char* name = files::artwork_file_name(set);
    char path[files::PATH_CAPACITY];
    if (!files::is_bare_file_name(name) || !files::user_file_path(name, path)) {
        files::error_log("could not save artwork set %d as %s: not a file name of the user directory\n", set, name);
        return 1;
    }
    saved_pixels = artwork_sets[set].pixels;
    const int result = write_picture(path, ARTWORK_WIDTH, ARTWORK_HEIGHT, copy_set_row, artwork_sets[set].palette);
    saved_pixels = nullptr;
    return result;
}

}  // namespace picture
