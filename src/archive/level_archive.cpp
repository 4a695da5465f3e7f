#include "archive/level_archive.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/data_dir.h"
#include "files/error_log.h"
#include "files/safe_file.h"

namespace archive {

namespace {

constexpr char MAGIC[4] = {'Q', 'R', 'M', 'X'};
constexpr int HEADER_BYTES = 8;
constexpr int ENTRY_BYTES = 8;
constexpr int COPY_PIECE = 1024;

char archive_file[files::PATH_CAPACITY];
char temp_file[files::PATH_CAPACITY];

struct IndexEntry {
    uint32_t offset;
    uint32_t length;
};

uint32_t get_be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void put_be32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// Reads up to `length` bytes, going on after short reads; the count, or -1.
ssize_t read_fully(int fd, void* buffer, size_t length) {
    size_t done = 0;
    while (done < length) {
        const ssize_t n = read(fd, static_cast<char*>(buffer) + done, length - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// Opens the archive and checks its header: the descriptor and the count, or a
// negative result (the caller's codes for a short header and bad magic).
int open_archive(const char* path, uint32_t* count, int short_header, int bad_magic, int cannot_open) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return cannot_open;
    uint8_t header[HEADER_BYTES];
    if (read_fully(fd, header, sizeof header) != HEADER_BYTES) {
        close(fd);
        return short_header;
    }
    if (std::memcmp(header, MAGIC, sizeof MAGIC) != 0) {
        close(fd);
        return bad_magic;
    }
    *count = get_be32(header + 4);
    return fd;
}

// Copies exactly `length` bytes from `in` to `out`, or up to the end of `in`
// when `to_end` is set. False when a piece is not read or written whole.
bool copy_bytes(int in, int out, uint64_t length, bool to_end, uint64_t* copied) {
    uint8_t piece[COPY_PIECE];
    while (to_end || length > 0) {
        const size_t want = to_end ? sizeof piece : static_cast<size_t>(length < sizeof piece ? length : sizeof piece);
        const ssize_t got = read_fully(in, piece, want);
        if (got < 0) return false;
        if (got == 0 && to_end) return true;
        if (static_cast<size_t>(got) != want && !to_end) return false;
        if (!files::write_all(out, piece, static_cast<size_t>(got))) return false;
        *copied += static_cast<uint64_t>(got);
        length -= to_end ? 0 : static_cast<uint64_t>(got);
    }
    return true;
}

// Builds the new archive into the temporary file. WRITE_DONE or a failure code.
int build_new_archive(int in, int out, uint32_t old_count, int record, const uint8_t* data, int length) {
    IndexEntry index[MAX_RECORDS] = {};
    uint8_t raw[MAX_RECORDS * ENTRY_BYTES];
    const size_t index_bytes = size_t{old_count} * ENTRY_BYTES;
    if (read_fully(in, raw, index_bytes) != static_cast<ssize_t>(index_bytes)) return WRITE_IO_FAILED;
    for (uint32_t i = 0; i < old_count; ++i) index[i] = IndexEntry{get_be32(raw + 8 * i), get_be32(raw + 8 * i + 4)};

    const uint32_t new_count = old_count > static_cast<uint32_t>(record) ? old_count : static_cast<uint32_t>(record) + 1;
    const IndexEntry old_entry = index[record];
    if (old_entry.offset != 0) {
        for (uint32_t i = 0; i < new_count; ++i) {
            if (index[i].offset > old_entry.offset) index[i].offset -= old_entry.length;
        }
    }
    if (new_count != old_count) {
        for (uint32_t i = 0; i < new_count; ++i) {
            if (index[i].offset != 0) index[i].offset += ENTRY_BYTES * (new_count - old_count);
        }
    }
    index[record] = IndexEntry{0, static_cast<uint32_t>(length)};

    uint8_t header[HEADER_BYTES + MAX_RECORDS * ENTRY_BYTES];
    std::memcpy(header, MAGIC, sizeof MAGIC);
    put_be32(header + 4, new_count);
    for (uint32_t i = 0; i < new_count; ++i) {
        put_be32(header + HEADER_BYTES + 8 * i, index[i].offset);
        put_be32(header + HEADER_BYTES + 8 * i + 4, index[i].length);
    }
    if (!files::write_all(out, header, HEADER_BYTES + size_t{new_count} * ENTRY_BYTES)) return WRITE_IO_FAILED;

    // The old data region, without record `record`'s old bytes.
    const uint64_t old_data_start = HEADER_BYTES + uint64_t{old_count} * ENTRY_BYTES;
    uint64_t written = HEADER_BYTES + uint64_t{new_count} * ENTRY_BYTES;
    if (old_entry.offset != 0) {
        if (old_entry.offset < old_data_start) return WRITE_IO_FAILED;  // an entry pointing into the index
        if (!copy_bytes(in, out, old_entry.offset - old_data_start, false, &written)) return WRITE_IO_FAILED;
        if (lseek(in, old_entry.length, SEEK_CUR) < 0) return WRITE_IO_FAILED;
    }
    if (!copy_bytes(in, out, 0, true, &written)) return WRITE_IO_FAILED;

    if (length > 0) {
        // The new record always goes last.
        if (written > UINT32_MAX || !files::write_all(out, data, static_cast<size_t>(length))) return WRITE_IO_FAILED;
        uint8_t offset[4];
        put_be32(offset, static_cast<uint32_t>(written));
        if (pwrite(out, offset, sizeof offset, HEADER_BYTES + ENTRY_BYTES * record) != sizeof offset) {
            return WRITE_IO_FAILED;
        }
    }
    return WRITE_DONE;
}

}  // namespace

void set_archive_paths(const char* archive, const char* temp) {
    std::snprintf(archive_file, sizeof archive_file, "%s", archive);
    std::snprintf(temp_file, sizeof temp_file, "%s", temp);
}

const char* archive_path() { return archive_file; }

int archive_read_record(int record, uint8_t* buffer, int capacity) {
    return read_archive_record(archive_file, record, buffer, capacity);
}

int read_archive_record(const char* path, int record, uint8_t* buffer, int capacity) {
    uint32_t count = 0;
    const int fd = open_archive(path, &count, READ_SHORT_HEADER, READ_BAD_MAGIC, READ_CANNOT_OPEN);
    if (fd < 0) return fd;
    int result = READ_NO_RECORD;
    uint8_t entry[ENTRY_BYTES];
    // An entry beyond the end of a truncated file reads as no record.
    if (record >= 0 && static_cast<uint32_t>(record) < count && capacity > 0 &&
        lseek(fd, off_t{ENTRY_BYTES} * (record + 1), SEEK_SET) >= 0 &&
        read_fully(fd, entry, sizeof entry) == ENTRY_BYTES) {
        const uint32_t offset = get_be32(entry);
        const uint32_t length = get_be32(entry + 4);
        const uint32_t wanted = length < static_cast<uint32_t>(capacity) ? length : static_cast<uint32_t>(capacity);
        if (offset != 0 && wanted != 0) {
            result = lseek(fd, offset, SEEK_SET) < 0 ? READ_CANNOT_OPEN
                                                       : static_cast<int>(read_fully(fd, buffer, wanted));
        }
    }
    close(fd);
    return result;
}

int archive_write_record(int record, const uint8_t* data, int length) {
    if (record < 0 || record >= MAX_RECORDS || length < 0) return WRITE_BAD_RECORD;
    uint32_t count = 0;
    const int in = open_archive(archive_file, &count, WRITE_SHORT_HEADER, WRITE_BAD_MAGIC, WRITE_CANNOT_OPEN);
    if (in < 0) return in;
    if (count > MAX_RECORDS) {
        close(in);
        return WRITE_INDEX_TOO_LARGE;
    }
    const int out = open(temp_file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        close(in);
        return WRITE_CANNOT_CREATE_TEMP;
    }
    int result = build_new_archive(in, out, count, record, data, length);
    close(in);
    if (fsync(out) != 0) result = WRITE_IO_FAILED;
    if (close(out) != 0) result = WRITE_IO_FAILED;
    if (result != WRITE_DONE) return result;

    // rename replaces the archive in one step: there is never a moment without it.
    files::error_log("trying to rename %s to %s\n", temp_file, archive_file);
    if (rename(temp_file, archive_file) != 0) return WRITE_RENAME_FAILED;
    files::sync_parent_directory(archive_file);
    return WRITE_DONE;
}

}  // namespace archive
