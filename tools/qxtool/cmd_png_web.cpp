// qxtool built for Node.js has no PNG library: the png and import-art
// commands say so.
#include "qxtool/cmd_png.h"

#include <cstdio>

namespace qxtool {

int run_png(int, char**) {
    std::fprintf(stderr, "qxtool png: this qxtool is built for Node.js without a PNG library; "
                         "use the desktop build's qxtool\n");
    return 2;
}

int run_import_art(int, char**) {
    std::fprintf(stderr, "qxtool import-art: this qxtool is built for Node.js without a PNG library; "
                         "use the desktop build's qxtool\n");
    return 2;
}

}  // namespace qxtool
