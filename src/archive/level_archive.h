// The level archive "levels.qxl": a numbered list of records behind an index.
// Record 2(n-1) is level n, record 2n-1 its movie.
//
// Readers open the file, read and close it. Writers rebuild the whole archive
// in a temporary file of their own and rename it over the old one, holding an
// advisory lock beside the archive that every copy of the game respects; a
// reader therefore sees the archive either before a rewrite or after it.
//
// After the last record an archive may carry a trailer: bytes outside the
// index, followed by their length (4 bytes, big-endian) and "QXTR". Readers
// that know only the index never see it; this game keeps a pack's title and
// level names there (archive/pack_notes.h), and every rewrite keeps it.
#pragma once
#include <cstdint>

#include "files/file_lock.h"

namespace archive {

constexpr int MAX_RECORDS = 512;
constexpr int TRAILER_CAPACITY = 16384;
constexpr int ARCHIVE_HEADER_BYTES = 8;  // magic, count of index entries
constexpr int ARCHIVE_ENTRY_BYTES = 8;   // offset, length
constexpr int TRAILER_FOOTER_BYTES = 8;  // the trailer's length, its magic

// Reading: > 0 bytes placed, 0 no such record, or what is wrong with the
// archive. Every read checks the whole index: a record that runs past the end
// of the file makes the archive damaged, not the record missing.
enum ReadResult {
    READ_NO_RECORD = 0,
    READ_CANNOT_OPEN = -1,
    READ_SHORT_HEADER = -2,
    READ_BAD_MAGIC = -3,
    READ_CUT_SHORT = -4,         // the index or a record runs past the end of the file
    READ_INDEX_TOO_LARGE = -5,   // the index announces more than 512 entries
    READ_DAMAGED = -6,           // records overlap each other or the index
};

// Writing: 0 done, or one of these; the archive is then as it was.
enum WriteResult {
    WRITE_DONE = 0,
    WRITE_RENAME_FAILED = -1,
    WRITE_SHORT_HEADER = -2,
    WRITE_BAD_MAGIC = -3,
    WRITE_CANNOT_OPEN = -4,
    WRITE_BAD_RECORD = -5,        // a record number outside 0..511, or one record twice
    WRITE_CANNOT_CREATE_TEMP = -6,
    WRITE_INDEX_TOO_LARGE = -7,   // the index announces more than 512 entries
    WRITE_CANNOT_LOCK = -8,
    WRITE_DAMAGED = -9,           // records overlap each other or the index
    WRITE_EXISTS = -10,           // a new archive's name is taken
    WRITE_TRAILER_TOO_LARGE = -11,
    WRITE_CUT_SHORT = -12,        // the index or a record runs past the end of the file
    WRITE_IO_FAILED = -200,
};

// Where the archive lives (set at start-up, or by a tool). Its temporary
// rewrites and its lock file ("<path>.lock") go beside it.
void set_archive_path(const char* path);
const char* archive_path();

int archive_read_record(int record, uint8_t* buffer, int capacity);

// The same from another archive file (the shipped demonstration runs).
int read_archive_record(const char* path, int record, uint8_t* buffer, int capacity);

// The archive's trailer: bytes placed (0 when it has none, or when what looks
// like one overlaps the records or is larger than `capacity`), or the read
// result of a file that cannot be read or is not an archive.
int read_archive_trailer(const char* path, uint8_t* buffer, int capacity);

// One change of a rewrite: record `record` gets `length` bytes; 0 deletes it.
struct RecordWrite {
    int record;
    const uint8_t* data;
    int length;
};

struct ArchiveLock {
    files::FileLock file;
};

// Takes the archive's lock, waiting for another copy of the game to finish
// its rewrite: WRITE_DONE or WRITE_CANNOT_LOCK. Whatever is read while it is
// held stays true until unlock_archive. lock_archive_file does the same for
// another archive than the game's own.
int lock_archive(ArchiveLock* lock);
int lock_archive_file(const char* path, ArchiveLock* lock);
void unlock_archive(ArchiveLock* lock);

// Makes all the changes in one rewrite, under a lock the caller holds: either
// every change is made or none. Every other record keeps its bytes, and the
// trailer stays; the written ones move to the end of the data region, in the
// order given. write_archive_records rewrites another archive than the
// game's own, whose lock the caller holds.
int archive_write_records(const ArchiveLock& lock, const RecordWrite* writes, int count);
int write_archive_records(const char* path, const ArchiveLock& lock, const RecordWrite* writes, int count);

// The same rewrite with a new trailer in place of the old (none when
// trailer_length is 0).
int write_archive_records_and_trailer(const char* path, const ArchiveLock& lock, const RecordWrite* writes, int count,
                                      const uint8_t* trailer, int trailer_length);

// One record, taking and releasing the lock around the rewrite.
int archive_write_record(int record, const uint8_t* data, int length);

// A new archive holding exactly the given records (and the trailer, when
// trailer_length > 0), built beside `path` and renamed over whatever is there
// only once it is complete.
int write_new_archive(const char* path, const RecordWrite* writes, int count, const uint8_t* trailer = nullptr,
                      int trailer_length = 0);

// The same, but `path` must not exist yet: WRITE_EXISTS, and nothing written,
// when a file of that name is there (made meanwhile by another copy, say).
int write_archive_file_once(const char* path, const RecordWrite* writes, int count, const uint8_t* trailer,
                            int trailer_length);

// A few words for a write result, for messages; for a failed step of the
// save itself they name the cause ("write failed: No space left on device").
const char* describe_write_result(int result);

// The same for a read result (negative), for example "the archive is cut
// short: a record runs past the end of the file".
const char* describe_read_result(int result);

// Whether the archive at `path` is damaged (unreadable, not an archive, cut
// short, overlapping): READ_NO_RECORD when it is whole, else a read result.
int check_archive(const char* path);

}  // namespace archive
