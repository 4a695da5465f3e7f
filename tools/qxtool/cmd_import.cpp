// qxtool import FILE: takes a shared level archive into the user directory,
// as the game's --import does: a pack of several levels becomes a new pack,
// a single level joins the player's levels; every run is replayed first.
#include <cstdio>

#include "archive/pack_import.h"
#include "qxtool/cmd_levels.h"

namespace qxtool {

namespace {

void print_line(const char* line) { std::printf("qxtool import: %s\n", line); }

}  // namespace

int run_import(int argc, char** argv) {
    if (argc != 1 || argv[0][0] == '-') {
        std::fprintf(stderr, "usage: qxtool import FILE\n");
        return 2;
    }
    switch (archive::import_level_file(argv[0], print_line)) {
    case archive::IMPORT_PACK_ADDED:
    case archive::IMPORT_LEVEL_ADDED:
    case archive::IMPORT_RUN_MERGED:
    case archive::IMPORT_NOTHING_NEW:
        return 0;
    case archive::IMPORT_REFUSED:
    case archive::IMPORT_NOT_SAVED:
        break;
    }
    return 1;
}

}  // namespace qxtool
