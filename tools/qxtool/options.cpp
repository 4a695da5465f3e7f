#include "qxtool/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace qxtool {

bool parse_int(const char* text, long low, long high, long* out) {
    if (text == nullptr || *text == 0) return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != 0 || value < low || value > high) return false;
    *out = value;
    return true;
}

int read_small_file(const char* path, uint8_t* buffer, int capacity) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return -1;
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(capacity), file);
    const bool more = std::fgetc(file) != EOF;
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (more || failed) return -1;
    return static_cast<int>(got);
}

}  // namespace qxtool
