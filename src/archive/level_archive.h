// The level archive "levels.qxl": a numbered list of records behind an index.
// Record 2(n-1) is level n, record 2n-1 its movie.
#pragma once
#include <cstdint>

namespace archive {

constexpr int MAX_RECORDS = 512;

// Reading: > 0 bytes placed, 0 no such record, -1 cannot open or read,
// -2 shorter than the header, -3 bad magic.
enum ReadResult { READ_NO_RECORD = 0, READ_CANNOT_OPEN = -1, READ_SHORT_HEADER = -2, READ_BAD_MAGIC = -3 };

// Writing: 0 done, or one of these.
enum WriteResult {
    WRITE_DONE = 0,
    WRITE_RENAME_FAILED = -1,
    WRITE_SHORT_HEADER = -2,
    WRITE_BAD_MAGIC = -3,
    WRITE_CANNOT_OPEN = -4,
    WRITE_BAD_RECORD = -5,
    WRITE_CANNOT_CREATE_TEMP = -6,
    WRITE_INDEX_TOO_LARGE = -7,  // the index announces more than 512 entries
    WRITE_IO_FAILED = -200,
};

// Where the archive and its temporary rewrite live (set at start-up, or by a tool).
void set_archive_paths(const char* archive_path, const char* temp_path);
const char* archive_path();

int archive_read_record(int record, uint8_t* buffer, int capacity);

// The same from another archive file (the shipped demonstration runs).
int read_archive_record(const char* path, int record, uint8_t* buffer, int capacity);
int archive_write_record(int record, const uint8_t* data, int length);

}  // namespace archive
