/*
 * Passes the importer a function that prints its message lines, and reduces its result to success
 * or failure for the caller.
 */
#include "app/import_command.h"

#include <cstdio>

#include "archive/pack_import.h"

namespace app {

namespace {

void print_line(const char* line) { std::printf("quarrimox: %s\n", line); }

}  // namespace

bool import_shared_file(const char* path) {
    const archive::ImportResult result = archive::import_level_file(path, print_line);
    return result != archive::IMPORT_REFUSED && result != archive::IMPORT_NOT_SAVED;
}

}  // namespace app
