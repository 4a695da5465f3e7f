// Any byte string as a level text: parsed, it either gives a record that
// prints and parses back to the same record, or a message naming a line.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "archive/level_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    char error[archive::LEVEL_TEXT_ERROR_CAPACITY];
    std::memset(error, 0, sizeof error);
    if (!archive::parse_level_text(reinterpret_cast<const char*>(data), size, record, error)) {
        if (std::strncmp(error, "line ", 5) != 0 || std::memchr(error, '\0', sizeof error) == nullptr) std::abort();
        return 0;
    }
    char text[archive::LEVEL_TEXT_BYTES + 1];
    archive::format_level_text(record, text);
    uint8_t again[engine::LEVEL_RECORD_BYTES];
    if (!archive::parse_level_text(text, std::strlen(text), again, error)) std::abort();
    if (std::memcmp(record, again, sizeof record) != 0) std::abort();
    return 0;
}
