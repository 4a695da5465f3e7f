/*
 * Turns level text into a packed record and back, and loads such text from a file. read_level_file
 * collects the bytes in a static buffer, takes the title from them and hands the same bytes to the
 * parser. The parser gathers the digits in a separate grid and packs it only after the last row
 * has passed, so a failed parse leaves the caller's record untouched. Input text is bounded by its
 * length, not by a terminator. Because the buffer is shared between calls, read_level_file must
 * not run on two threads at once.
 */
#include "archive/level_text.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/level_record.h"
#include "files/regular_file.h"

namespace archive {

namespace {

using engine::LEVEL_COLUMNS;
using engine::LEVEL_ROWS;

// Level files are a few hundred bytes; anything this big is not one.
constexpr size_t MAX_LEVEL_FILE_BYTES = 16384;

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// '\r' is in the set so that lines ending in "\r\n" parse like plain ones; '\n' is not needed, as
// lines are already split there.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

bool parse_level_text(const char* text, size_t length, uint8_t record[engine::LEVEL_RECORD_BYTES],
                      char error[LEVEL_TEXT_ERROR_CAPACITY]) {
    engine::LevelCodes codes = {};
    int rows = 0;
    int line = 0;
    size_t pos = 0;
    while (pos < length) {
        ++line;
        size_t end = pos;
        while (end < length && text[end] != '\n') ++end;
        size_t first = pos;
        size_t last = end;
        while (first < last && is_space(text[first])) ++first;
        while (last > first && is_space(text[last - 1])) --last;
        // Steps over the '\n'. On a last line without one, this lands past the length and ends the
        // loop.
        pos = end + 1;
        if (first == last || text[first] == '#') continue;

        // Must come before the digits are stored, because rows is the index into codes and a 16th
        // row would write past its end.
        if (rows == LEVEL_ROWS) {
            std::snprintf(error, LEVEL_TEXT_ERROR_CAPACITY, "line %d: more than %d rows", line, LEVEL_ROWS);
            return false;
        }
        int column = 0;
        for (size_t i = first; i < last; ++i) {
            const int value = hex_value(text[i]);
            if (value < 0) {
                // As a plain char, a byte above 127 could be negative; this way it is reported as
                // 128 to 255. Only printable ASCII is put into the message as a character.
                const unsigned char c = static_cast<unsigned char>(text[i]);
                if (c >= 32 && c < 127) {
                    std::snprintf(error, LEVEL_TEXT_ERROR_CAPACITY, "line %d: '%c' is not a hexadecimal digit",
                                  line, c);
                } else {
                    std::snprintf(error, LEVEL_TEXT_ERROR_CAPACITY,
                                  "line %d: character %d is not a hexadecimal digit", line, c);
                }
                return false;
            }
            // Surplus digits are counted but not stored, so a line of 26 digits stays within the
            // row and the message below can still say 26.
            if (column < LEVEL_COLUMNS) codes[rows][column] = static_cast<uint8_t>(value);
            ++column;
        }
        if (column != LEVEL_COLUMNS) {
            std::snprintf(error, LEVEL_TEXT_ERROR_CAPACITY, "line %d: %d digits, a row needs %d", line, column,
                          LEVEL_COLUMNS);
            return false;
        }
        ++rows;
    }
    // Too many rows were refused above, so only a shortage gets here; the line reported is the
    // last one of the text.
    if (rows != LEVEL_ROWS) {
        std::snprintf(error, LEVEL_TEXT_ERROR_CAPACITY, "line %d: only %d rows, a level needs %d", line, rows,
                      LEVEL_ROWS);
        return false;
    }
    engine::pack_level_codes(codes, record);
    return true;
}

void format_level_text(const uint8_t record[engine::LEVEL_RECORD_BYTES], char* out) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    char* p = out;
    for (int r = 0; r < LEVEL_ROWS; ++r) {
        for (int c = 0; c < LEVEL_COLUMNS; ++c) *p++ = DIGITS[engine::record_code(record, r, c)];
        *p++ = '\n';
    }
    *p = '\0';
}

void level_text_title(const char* text, size_t length, char* title, int capacity) {
    title[0] = '\0';
    size_t start = 0;
    while (start < length && text[start] != '#') {
        // Only blank lines may come before the title.
        if (text[start] != '\n' && text[start] != '\r' && text[start] != ' ' && text[start] != '\t') return;
        ++start;
    }
    // Skips the '#'. In a text of nothing but blanks, start is now past the length, the loops
    // below stop at once and the title stays empty.
    ++start;
    while (start < length && text[start] == ' ') ++start;
    size_t end = start;
    while (end < length && text[end] != '\n' && text[end] != '\r') ++end;
    while (end > start && text[end - 1] == ' ') --end;
    // One character is kept back for the terminator, so capacity must be at least 1.
    const int n = static_cast<int>(std::min<size_t>(end - start, static_cast<size_t>(capacity - 1)));
    std::memcpy(title, text + start, static_cast<size_t>(n));
    title[n] = '\0';
}

bool read_level_file(const char* path, uint8_t record[engine::LEVEL_RECORD_BYTES],
                     char error[LEVEL_TEXT_ERROR_CAPACITY], char* title, int title_capacity) {
    // The extra byte tells a file that is too big from one that just fits: 16384 bytes pass, while
    // a longer file fills all 16385 and is refused below.
    static char text[MAX_LEVEL_FILE_BYTES + 1];
    const int fd = files::open_regular_file(path);
    if (fd < 0) {
        std::snprintf(error, LEVEL_TEXT_ERROR_CAPACITY, "the file %s", files::describe_open_failure(fd));
        return false;
    }
    size_t length = 0;
    bool failed = false;
    while (length < sizeof text) {
        const ssize_t n = read(fd, text + length, sizeof text - length);
        // A signal may interrupt the read before any byte arrives; that is no failure, so the read
        // is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        length += static_cast<size_t>(n);
    }
    close(fd);
    if (failed) {
        std::snprintf(error, LEVEL_TEXT_ERROR_CAPACITY, "cannot read the file");
        return false;
    }
    if (length > MAX_LEVEL_FILE_BYTES) {
        std::snprintf(error, LEVEL_TEXT_ERROR_CAPACITY, "too large for a level text");
        return false;
    }
    // Taken before parsing, so the title is filled in even when the rows turn out to be wrong.
    if (title != nullptr) level_text_title(text, length, title, title_capacity);
    return parse_level_text(text, length, record, error);
}

}  // namespace archive
