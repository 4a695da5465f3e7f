#include "picture/artwork_save.h"

#include <cstring>

#include "files/config.h"
#include "files/data_dir.h"
#include "files/error_log.h"
#include "picture/artwork_set.h"
#include "picture/picture_writer.h"

namespace picture {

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
    const uint8_t* pixels = artwork_sets[set].pixels;
    const auto copy_set_row = [pixels](uint8_t* row_buffer, int row) {
        std::memcpy(row_buffer, pixels + row * ARTWORK_WIDTH, ARTWORK_WIDTH);
    };
    return write_picture(path, ARTWORK_WIDTH, ARTWORK_HEIGHT, copy_set_row, artwork_sets[set].palette);
}

}  // namespace picture
