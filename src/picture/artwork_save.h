// Shift+S in the graphics editor: an artwork set written back to its file.
#pragma once

namespace picture {

// Writes set 0..3 to its configured file name in the user directory, even when
// it was read from the data search path. Returns 0 when written, 1 when not
// (bad set, no picture loaded, a name that is not a bare file name, path too
// long, or write_picture failed; logged); the previous file then stays as it was.
int save_artwork_set(int set);

}  // namespace picture
