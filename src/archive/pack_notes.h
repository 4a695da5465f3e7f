// A level pack's notes: its title and the names of its levels, kept in the
// archive's trailer (archive/level_archive.h), where copies of the game that
// know nothing of them never look. Every part is optional.
//
// The trailer is text, one note a line: "title TEXT" and "level N TEXT".
// Lines of any other kind are skipped, so later notes can be added.
#pragma once
#include <cstdint>

#include "archive/level_archive.h"

namespace archive {

constexpr int NOTE_TEXT_CAPACITY = 41;  // 40 characters and a terminator
constexpr int MAX_PACK_LEVELS = MAX_RECORDS / 2;

struct PackNotes {
    char title[NOTE_TEXT_CAPACITY];                       // "" without a title
    char level_names[MAX_PACK_LEVELS][NOTE_TEXT_CAPACITY];  // level n at n - 1; "" without a name
};

// Keeps what fits: printable ASCII, at most 40 characters, outer spaces
// trimmed; anything else in `text` becomes '?'.
void set_note_text(char out[NOTE_TEXT_CAPACITY], const char* text, int length);

// The trailer's text for the notes; its length (0 when there is nothing to say).
int format_pack_notes(const PackNotes& notes, uint8_t out[TRAILER_CAPACITY]);

// Reads the notes from trailer bytes; what cannot be read is left empty.
void parse_pack_notes(const uint8_t* bytes, int length, PackNotes* notes);

// The notes of the archive at `path`, empty when it has none. False (and
// empty notes) when the archive cannot be read: a rewrite must then keep the
// notes it has rather than write these.
bool read_pack_notes(const char* path, PackNotes* notes);

// Names level n (1 ...) in the notes of the archive at `path` in the same
// rewrite as `writes`, under the lock the caller holds; "" takes its name
// away. The archive's write result.
int write_records_naming_level(const char* path, const ArchiveLock& lock, const RecordWrite* writes, int count,
                               int level, const char* name);

}  // namespace archive
