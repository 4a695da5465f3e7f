// In a browser tab the user directory lives in memory, loaded from the
// browser's storage before the game starts (web/storage.js). Every save ends
// by flushing its directory, and here that writes the user directory back to
// the browser's storage, so a reload finds every saved file.
#include <emscripten.h>

#include "files/safe_file.h"

namespace files {

void sync_parent_directory(const char*) {
    EM_ASM({
        if (Module.persistUserDirectory) Module.persistUserDirectory();
    });
}

}  // namespace files
