/*
 * Turns a pack's title and level names into trailer text and back. Reading splits the bytes at
 * newlines and hands each line to parse_line, which stores recognised notes through set_note_text.
 * Naming a level reads the current notes first, changes one entry, then formats the whole set
 * again, so the other names survive the rewrite.
 */
#include "archive/pack_notes.h"

#include <cstdio>
#include <cstring>

namespace archive {

namespace {

constexpr char TITLE_KEY[] = "title ";
constexpr char LEVEL_KEY[] = "level ";
// Serves both keys, which must therefore stay equally long: six characters with the space.
constexpr int KEY_LENGTH = sizeof TITLE_KEY - 1;
constexpr int MAX_LEVEL_DIGITS = 3;
constexpr char FIRST_PRINTABLE = ' ';
constexpr char LAST_PRINTABLE = '~';

bool starts_with(const char* line, int length, const char* key) {
    return length >= KEY_LENGTH && std::memcmp(line, key, KEY_LENGTH) == 0;
}

// "N TEXT" after the level key: the level number and where its name starts.
bool parse_level_number(const char* text, int length, int* level, int* name_at) {
    int n = 0;
    int digits = 0;
    // Stopping after three digits keeps n small; "1000 X" stops at 100 and is then refused,
    // because a digit follows instead of a space.
    while (digits < length && digits < MAX_LEVEL_DIGITS && text[digits] >= '0' && text[digits] <= '9') {
        n = 10 * n + (text[digits] - '0');
        ++digits;
    }
    // The length test must come before text[digits] is read, since the line has no terminator.
    if (digits == 0 || digits >= length || text[digits] != ' ' || n < 1 || n > MAX_PACK_LEVELS) return false;
    *level = n;
    *name_at = digits + 1;
    return true;
}

void parse_line(const char* line, int length, PackNotes* notes) {
    if (starts_with(line, length, TITLE_KEY)) {
        set_note_text(notes->title, line + KEY_LENGTH, length - KEY_LENGTH);
        return;
    }
    int level = 0;
    int name_at = 0;
    if (starts_with(line, length, LEVEL_KEY) &&
        parse_level_number(line + KEY_LENGTH, length - KEY_LENGTH, &level, &name_at)) {
        // For "level 12 Cave", name_at is 3, so the name starts at offset 9 and has 13 - 6 - 3 = 4
        // characters. A repeated level overwrites the earlier name.
        set_note_text(notes->level_names[level - 1], line + KEY_LENGTH + name_at, length - KEY_LENGTH - name_at);
    }
}

}  // namespace

void set_note_text(char out[NOTE_TEXT_CAPACITY], const char* text, int length) {
    // Leading spaces go before the cut to 40 characters, so they use up none of the room.
    while (length > 0 && text[0] == ' ') {
        ++text;
        --length;
    }
    while (length > 0 && text[length - 1] == ' ') --length;
    if (length > NOTE_TEXT_CAPACITY - 1) length = NOTE_TEXT_CAPACITY - 1;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        // A newline becomes '?' too, which keeps each note on one line of the trailer.
        out[i] = c >= FIRST_PRINTABLE && c <= LAST_PRINTABLE ? c : '?';
    }
    out[length] = '\0';
}

int format_pack_notes(const PackNotes& notes, uint8_t out[TRAILER_CAPACITY]) {
    char* text = reinterpret_cast<char*>(out);
    int length = 0;
    // Each line fits: the capacity holds a title and every level's name.
    if (notes.title[0] != '\0') {
        length += std::snprintf(text + length, TRAILER_CAPACITY - length, "%s%s\n", TITLE_KEY, notes.title);
    }
    for (int n = 0; n < MAX_PACK_LEVELS; ++n) {
        if (notes.level_names[n][0] == '\0') continue;
        length += std::snprintf(text + length, TRAILER_CAPACITY - length, "%s%d %s\n", LEVEL_KEY, n + 1,
                                notes.level_names[n]);
    }
    return length;
}

void parse_pack_notes(const uint8_t* bytes, int length, PackNotes* notes) {
    *notes = PackNotes{};
    const char* text = reinterpret_cast<const char*>(bytes);
    int start = 0;
    while (start < length) {
        int end = start;
        while (end < length && text[end] != '\n') ++end;
        parse_line(text + start, end - start, notes);
        // Steps over the newline; a last line without one ends the loop here.
        start = end + 1;
    }
}

bool read_pack_notes(const char* path, PackNotes* notes) {
    static uint8_t trailer[TRAILER_CAPACITY];
    const int length = read_archive_trailer(path, trailer, sizeof trailer);
    // A negative length means failure and is parsed as zero bytes, which clears the notes.
    parse_pack_notes(trailer, length > 0 ? length : 0, notes);
    return length >= 0;
}

int write_records_naming_level(const char* path, const ArchiveLock& lock, const RecordWrite* writes, int count,
                               int level, const char* name) {
    static PackNotes notes;
    if (level < 1 || level > MAX_PACK_LEVELS) return WRITE_BAD_RECORD;
    if (!read_pack_notes(path, &notes)) return WRITE_CANNOT_OPEN;
    char wanted[NOTE_TEXT_CAPACITY];
    set_note_text(wanted, name, static_cast<int>(std::strlen(name)));
    // Compared after trimming and replacement, so a name that differs only in outer spaces counts
    // as unchanged and no trailer is formatted.
    if (std::strcmp(notes.level_names[level - 1], wanted) == 0) return write_archive_records(path, lock, writes, count);
    std::memcpy(notes.level_names[level - 1], wanted, sizeof wanted);
    static uint8_t trailer[TRAILER_CAPACITY];
    const int length = format_pack_notes(notes, trailer);
    return write_archive_records_and_trailer(path, lock, writes, count, trailer, length);
}

}  // namespace archive
