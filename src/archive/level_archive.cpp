#include "archive/level_archive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/data_dir.h"
#include "files/error_log.h"
#include "files/regular_file.h"
#include "files/safe_file.h"

namespace archive {

namespace {

constexpr char MAGIC[4] = {'Q', 'R', 'M', 'X'};
constexpr char TRAILER_MAGIC[4] = {'Q', 'X', 'T', 'R'};
constexpr int COPY_PIECE = 1024;
constexpr mode_t ARCHIVE_FILE_MODE = 0600;

char archive_file[files::PATH_CAPACITY];

struct IndexEntry {
    uint32_t offset;
    uint32_t length;
};

// The archive a rewrite starts from, open and with its index read.
struct OldArchive {
    int fd;
    uint32_t count;
    uint64_t size;
    IndexEntry index[MAX_RECORDS];
    uint8_t trailer[TRAILER_CAPACITY];
    int trailer_length;
};

// Bytes of the old archive that a rewrite keeps: one record's.
struct KeptRecord {
    int record;
    uint64_t from;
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

uint64_t index_end(uint32_t count) { return ARCHIVE_HEADER_BYTES + uint64_t{count} * ARCHIVE_ENTRY_BYTES; }

// Reads up to `length` bytes at `offset`, going on after short reads; the
// count, or -1.
ssize_t read_at(int fd, void* buffer, size_t length, uint64_t offset) {
    size_t done = 0;
    while (done < length) {
        const off_t at = static_cast<off_t>(offset + done);
        const ssize_t n = pread(fd, static_cast<char*>(buffer) + done, length - done, at);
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
    const int fd = files::open_regular_file(path);
    if (fd < 0) return cannot_open;
    uint8_t header[ARCHIVE_HEADER_BYTES];
    if (read_at(fd, header, sizeof header, 0) != ARCHIVE_HEADER_BYTES) {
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

// Where the records end: past the index and past every record that is in
// the file.
uint64_t records_end(const IndexEntry* index, uint32_t count, uint64_t size) {
    uint64_t end = index_end(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (index[i].offset == 0 || index[i].offset >= size) continue;
        end = std::max(end, std::min<uint64_t>(uint64_t{index[i].offset} + index[i].length, size));
    }
    return end;
}

// The trailer behind the records: its length (0 for none), read into buffer.
int read_trailer(int fd, uint64_t size, uint64_t data_end, uint8_t* buffer, int capacity) {
    if (size < data_end + TRAILER_FOOTER_BYTES) return 0;
    uint8_t footer[TRAILER_FOOTER_BYTES];
    if (read_at(fd, footer, sizeof footer, size - TRAILER_FOOTER_BYTES) != TRAILER_FOOTER_BYTES) return 0;
    if (std::memcmp(footer + 4, TRAILER_MAGIC, sizeof TRAILER_MAGIC) != 0) return 0;
    const uint32_t length = get_be32(footer);
    if (length == 0 || length > static_cast<uint32_t>(capacity) ||
        length > size - TRAILER_FOOTER_BYTES - data_end) {
        return 0;
    }
    const uint64_t from = size - TRAILER_FOOTER_BYTES - length;
    return read_at(fd, buffer, length, from) == static_cast<ssize_t>(length) ? static_cast<int>(length) : 0;
}

bool read_index(int fd, uint32_t count, IndexEntry* index) {
    static uint8_t raw[MAX_RECORDS * ARCHIVE_ENTRY_BYTES];
    const size_t index_bytes = size_t{count} * ARCHIVE_ENTRY_BYTES;
    if (read_at(fd, raw, index_bytes, ARCHIVE_HEADER_BYTES) != static_cast<ssize_t>(index_bytes)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        index[i] = IndexEntry{get_be32(raw + ARCHIVE_ENTRY_BYTES * i), get_be32(raw + ARCHIVE_ENTRY_BYTES * i + 4)};
    }
    return true;
}

int open_old_archive(const char* path, OldArchive* old) {
    old->fd = open_archive(path, &old->count, WRITE_SHORT_HEADER, WRITE_BAD_MAGIC, WRITE_CANNOT_OPEN);
    if (old->fd < 0) return old->fd;
    struct stat st;
    int result = WRITE_DONE;
    if (old->count > MAX_RECORDS) {
        result = WRITE_INDEX_TOO_LARGE;
    } else if (fstat(old->fd, &st) != 0 || !read_index(old->fd, old->count, old->index)) {
        result = WRITE_IO_FAILED;  // the index itself is cut short
    } else {
        old->size = static_cast<uint64_t>(st.st_size);
        old->trailer_length = read_trailer(old->fd, old->size, records_end(old->index, old->count, old->size),
                                           old->trailer, sizeof old->trailer);
    }
    if (result != WRITE_DONE) close(old->fd);
    return result;
}

bool valid_writes(const RecordWrite* writes, int count) {
    bool seen[MAX_RECORDS] = {};
    for (int w = 0; w < count; ++w) {
        const int record = writes[w].record;
        if (record < 0 || record >= MAX_RECORDS || writes[w].length < 0 || seen[record]) return false;
        seen[record] = true;
    }
    return true;
}

// The old records that stay, in the order of their bytes in the file. A record
// whose entry runs past the end of a truncated file keeps what a reader gets of
// it. False when records overlap each other or the index: such an archive is
// damaged, and a rewrite would only spread the damage.
bool gather_kept_records(const OldArchive& old, const RecordWrite* writes, int count, KeptRecord* kept,
                         int* kept_count) {
    bool written[MAX_RECORDS] = {};
    for (int w = 0; w < count; ++w) written[writes[w].record] = true;
    *kept_count = 0;
    for (uint32_t i = 0; i < old.count; ++i) {
        const IndexEntry& entry = old.index[i];
        if (written[i] || entry.offset == 0 || entry.offset >= old.size) continue;
        const uint64_t available = std::min<uint64_t>(entry.length, old.size - entry.offset);
        if (available == 0) continue;
        kept[(*kept_count)++] = KeptRecord{static_cast<int>(i), entry.offset, static_cast<uint32_t>(available)};
    }
    std::sort(kept, kept + *kept_count, [](const KeptRecord& a, const KeptRecord& b) { return a.from < b.from; });
    uint64_t end = index_end(old.count);
    for (int k = 0; k < *kept_count; ++k) {
        if (kept[k].from < end) return false;
        end = kept[k].from + kept[k].length;
    }
    return true;
}

// Lays out the new index: the kept records back to back after it, then the
// written ones. False when the archive would outgrow its 32-bit offsets.
bool plan_index(uint32_t new_count, const KeptRecord* kept, int kept_count, const RecordWrite* writes, int count,
                IndexEntry* index) {
    std::fill(index, index + new_count, IndexEntry{0, 0});
    uint64_t position = index_end(new_count);
    for (int k = 0; k < kept_count; ++k) {
        index[kept[k].record] = IndexEntry{static_cast<uint32_t>(position), kept[k].length};
        position += kept[k].length;
    }
    for (int w = 0; w < count; ++w) {
        if (writes[w].length == 0) continue;
        index[writes[w].record] = IndexEntry{static_cast<uint32_t>(position), static_cast<uint32_t>(writes[w].length)};
        position += static_cast<uint64_t>(writes[w].length);
    }
    return position <= UINT32_MAX;
}

int failed_step_result(const files::TempFile& file) {
    switch (file.failed_step) {
    case files::STEP_CREATE:
        return WRITE_CANNOT_CREATE_TEMP;
    case files::STEP_RENAME:
        return WRITE_RENAME_FAILED;
    default:
        return WRITE_IO_FAILED;
    }
}

bool copy_kept_record(int in, files::TempFile* out, const KeptRecord& kept) {
    uint8_t piece[COPY_PIECE];
    for (uint32_t done = 0; done < kept.length;) {
        const size_t want = std::min<size_t>(sizeof piece, kept.length - done);
        // The lock keeps other writers out, so a short read is a read error.
        if (read_at(in, piece, want, kept.from + done) != static_cast<ssize_t>(want)) {
            files::error_log("could not read the archive that %s replaces\n", out->final_path);
            files::discard_temp_file(out);
            return false;
        }
        if (!files::write_temp(out, piece, want)) return false;
        done += static_cast<uint32_t>(want);
    }
    return true;
}

// What follows the records of a new archive: the trailer and its footer.
struct Trailer {
    const uint8_t* bytes;
    int length;  // 0 for none
};

bool write_trailer(files::TempFile* out, const Trailer& trailer) {
    if (trailer.length == 0) return true;
    uint8_t footer[TRAILER_FOOTER_BYTES];
    put_be32(footer, static_cast<uint32_t>(trailer.length));
    std::memcpy(footer + 4, TRAILER_MAGIC, sizeof TRAILER_MAGIC);
    return files::write_temp(out, trailer.bytes, static_cast<size_t>(trailer.length)) &&
           files::write_temp(out, footer, sizeof footer);
}

enum Replacing { REPLACE_OLD, MUST_BE_NEW };

// Writes the whole new archive into `path`'s place: header, index, the kept
// records copied from `old` (null for a new archive), the written ones, then
// the trailer.
int build_archive(const char* path, const OldArchive* old, const RecordWrite* writes, int count,
                  const Trailer& trailer, Replacing replacing) {
    if (!valid_writes(writes, count)) return WRITE_BAD_RECORD;
    if (trailer.length < 0 || trailer.length > TRAILER_CAPACITY) return WRITE_TRAILER_TOO_LARGE;
    static KeptRecord kept[MAX_RECORDS];
    int kept_count = 0;
    if (old != nullptr && !gather_kept_records(*old, writes, count, kept, &kept_count)) return WRITE_DAMAGED;

    uint32_t new_count = old != nullptr ? old->count : 0;
    for (int w = 0; w < count; ++w) new_count = std::max(new_count, static_cast<uint32_t>(writes[w].record) + 1);
    static IndexEntry index[MAX_RECORDS];
    if (!plan_index(new_count, kept, kept_count, writes, count, index)) return WRITE_IO_FAILED;

    static uint8_t header[ARCHIVE_HEADER_BYTES + MAX_RECORDS * ARCHIVE_ENTRY_BYTES];
    std::memcpy(header, MAGIC, sizeof MAGIC);
    put_be32(header + 4, new_count);
    for (uint32_t i = 0; i < new_count; ++i) {
        put_be32(header + ARCHIVE_HEADER_BYTES + ARCHIVE_ENTRY_BYTES * i, index[i].offset);
        put_be32(header + ARCHIVE_HEADER_BYTES + ARCHIVE_ENTRY_BYTES * i + 4, index[i].length);
    }

    files::TempFile out;
    if (!files::begin_temp_file(&out, path, ARCHIVE_FILE_MODE)) return WRITE_CANNOT_CREATE_TEMP;
    bool written = files::write_temp(&out, header, index_end(new_count));
    for (int k = 0; written && k < kept_count; ++k) written = copy_kept_record(old->fd, &out, kept[k]);
    for (int w = 0; written && w < count; ++w) written = files::write_temp(&out, writes[w].data, writes[w].length);
    written = written && write_trailer(&out, trailer);
    if (!written) return out.failed_step != files::STEP_NONE ? failed_step_result(out) : WRITE_IO_FAILED;

    if (replacing == MUST_BE_NEW) {
        if (files::commit_new_file(&out)) return WRITE_DONE;
        return out.error == EEXIST ? WRITE_EXISTS : failed_step_result(out);
    }
    files::error_log("trying to rename %s to %s\n", out.temp_path, path);
    return files::commit_temp_file(&out) ? WRITE_DONE : failed_step_result(out);
}

// A rewrite with a new trailer, or with the old one when `trailer` is null.
int rewrite_archive(const char* path, const ArchiveLock& lock, const RecordWrite* writes, int count,
                    const Trailer* trailer) {
    if (lock.file.fd < 0) return WRITE_CANNOT_LOCK;
    if (!valid_writes(writes, count)) return WRITE_BAD_RECORD;
    static OldArchive old;
    int result = open_old_archive(path, &old);
    if (result == WRITE_DONE) {
        const Trailer kept = {old.trailer, old.trailer_length};
        result = build_archive(path, &old, writes, count, trailer != nullptr ? *trailer : kept, REPLACE_OLD);
        close(old.fd);
    }
    if (result != WRITE_DONE) files::error_log("could not save %s: %s\n", path, describe_write_result(result));
    return result;
}

}  // namespace

void set_archive_path(const char* path) { std::snprintf(archive_file, sizeof archive_file, "%s", path); }

const char* archive_path() { return archive_file; }

int archive_read_record(int record, uint8_t* buffer, int capacity) {
    return read_archive_record(archive_file, record, buffer, capacity);
}

int read_archive_record(const char* path, int record, uint8_t* buffer, int capacity) {
    uint32_t count = 0;
    const int fd = open_archive(path, &count, READ_SHORT_HEADER, READ_BAD_MAGIC, READ_CANNOT_OPEN);
    if (fd < 0) return fd;
    int result = READ_NO_RECORD;
    uint8_t entry[ARCHIVE_ENTRY_BYTES];
    // An entry beyond the end of a truncated file reads as no record.
    if (record >= 0 && static_cast<uint32_t>(record) < count && capacity > 0 &&
        read_at(fd, entry, sizeof entry, uint64_t{ARCHIVE_ENTRY_BYTES} * (record + 1)) == ARCHIVE_ENTRY_BYTES) {
        const uint32_t offset = get_be32(entry);
        const uint32_t length = get_be32(entry + 4);
        const uint32_t wanted = std::min(length, static_cast<uint32_t>(capacity));
        if (offset != 0 && wanted != 0) {
            const ssize_t got = read_at(fd, buffer, wanted, offset);
            result = got < 0 ? READ_CANNOT_OPEN : static_cast<int>(got);
        }
    }
    close(fd);
    return result;
}

int read_archive_trailer(const char* path, uint8_t* buffer, int capacity) {
    uint32_t count = 0;
    const int fd = open_archive(path, &count, READ_SHORT_HEADER, READ_BAD_MAGIC, READ_CANNOT_OPEN);
    if (fd < 0) return fd;
    static IndexEntry index[MAX_RECORDS];
    struct stat st;
    int result = READ_NO_RECORD;
    if (count <= MAX_RECORDS && fstat(fd, &st) == 0 && read_index(fd, count, index)) {
        const uint64_t size = static_cast<uint64_t>(st.st_size);
        result = read_trailer(fd, size, records_end(index, count, size), buffer, capacity);
    }
    close(fd);
    return result;
}

int lock_archive(ArchiveLock* lock) { return lock_archive_file(archive_file, lock); }

int lock_archive_file(const char* path, ArchiveLock* lock) {
    return files::lock_file(path, &lock->file) ? WRITE_DONE : WRITE_CANNOT_LOCK;
}

void unlock_archive(ArchiveLock* lock) { files::unlock_file(&lock->file); }

int archive_write_records(const ArchiveLock& lock, const RecordWrite* writes, int count) {
    return rewrite_archive(archive_file, lock, writes, count, nullptr);
}

int write_archive_records(const char* path, const ArchiveLock& lock, const RecordWrite* writes, int count) {
    return rewrite_archive(path, lock, writes, count, nullptr);
}

int write_archive_records_and_trailer(const char* path, const ArchiveLock& lock, const RecordWrite* writes, int count,
                                      const uint8_t* trailer, int trailer_length) {
    const Trailer replacement = {trailer, trailer_length};
    return rewrite_archive(path, lock, writes, count, &replacement);
}

int archive_write_record(int record, const uint8_t* data, int length) {
    const RecordWrite write = {record, data, length};
    if (!valid_writes(&write, 1)) return WRITE_BAD_RECORD;  // before any file is touched
    ArchiveLock lock;
    if (lock_archive(&lock) != WRITE_DONE) return WRITE_CANNOT_LOCK;
    const int result = archive_write_records(lock, &write, 1);
    unlock_archive(&lock);
    return result;
}

int write_new_archive(const char* path, const RecordWrite* writes, int count, const uint8_t* trailer,
                      int trailer_length) {
    const int result = build_archive(path, nullptr, writes, count, Trailer{trailer, trailer_length}, REPLACE_OLD);
    if (result != WRITE_DONE) files::error_log("could not save %s: %s\n", path, describe_write_result(result));
    return result;
}

int write_archive_file_once(const char* path, const RecordWrite* writes, int count, const uint8_t* trailer,
                            int trailer_length) {
    const int result = build_archive(path, nullptr, writes, count, Trailer{trailer, trailer_length}, MUST_BE_NEW);
    if (result != WRITE_DONE && result != WRITE_EXISTS) {
        files::error_log("could not save %s: %s\n", path, describe_write_result(result));
    }
    return result;
}

const char* describe_write_result(int result) {
    switch (result) {
    case WRITE_DONE:
        return "saved";
    case WRITE_RENAME_FAILED:
        return "the new archive could not take the old one's place";
    case WRITE_SHORT_HEADER:
    case WRITE_BAD_MAGIC:
        return "the file is not a level archive";
    case WRITE_CANNOT_OPEN:
        return "the archive cannot be opened";
    case WRITE_BAD_RECORD:
        return "no such record";
    case WRITE_CANNOT_CREATE_TEMP:
        return "the new archive cannot be created";
    case WRITE_INDEX_TOO_LARGE:
        return "the archive's index is too large";
    case WRITE_CANNOT_LOCK:
        return "the archive cannot be locked";
    case WRITE_DAMAGED:
        return "the archive is damaged: records overlap";
    case WRITE_EXISTS:
        return "a file of that name is there already";
    case WRITE_TRAILER_TOO_LARGE:
        return "the pack's title and level names are too long";
    default:
        return "reading or writing failed";
    }
}

}  // namespace archive
