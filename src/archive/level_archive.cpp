/*
 * Reads and rewrites archives of numbered records: a header with the record count, an index of
 * offsets and lengths, the records, and an optional trailer found from the file's end. Reads and
 * rewrites go through open_archive, which checks the index before a record is touched. Nothing is
 * changed in place: rewrite_archive opens the old file, then build_archive plans a new index,
 * writes kept and new records to a temporary file and commits it. Rewrites need a lock taken
 * beforehand, and their work buffers are static, so only one may run at a time in the process.
 */
#include "archive/level_archive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "archive/archive_files.h"
#include "files/data_dir.h"
#include "files/error_log.h"
#include "files/regular_file.h"
#include "files/safe_file.h"

namespace archive {

ArchiveFiles archive_files;

namespace {

constexpr char MAGIC[4] = {'Q', 'R', 'M', 'X'};
constexpr char TRAILER_MAGIC[4] = {'Q', 'X', 'T', 'R'};
constexpr int COPY_PIECE = 1024;
constexpr mode_t ARCHIVE_FILE_MODE = 0600;
constexpr int DESCRIPTION_CAPACITY = 256;

// One record's place, counted from the start of the file. An offset or a length of 0 means that
// the record does not exist.
struct IndexEntry {
    uint32_t offset;
    uint32_t length;
};

// The archive a rewrite starts from, open and with its index read.
struct OldArchive {
    // Open only after open_archive has returned INDEX_GOOD, and then the caller must close it; -1
    // after a failure.
    int fd;
    uint32_t count;
    // The file's size when it was opened; the checks on records and trailer measure against it.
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

// Numbers in the file are big-endian whatever the machine: bytes 0, 0, 1, 2 give 258. Each byte is
// widened to unsigned before the shift, since a byte of 0x80 or more shifted by 24 would not fit a
// signed int.
uint32_t get_be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void put_be32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// The first byte after an index of `count` entries, which is also the lowest offset a record may
// have. Worked out in 64 bits so that a large count cannot wrap.
uint64_t index_end(uint32_t count) { return ARCHIVE_HEADER_BYTES + uint64_t{count} * ARCHIVE_ENTRY_BYTES; }

// Reads up to `length` bytes at `offset`, going on after short reads; the
// count, or -1.
ssize_t read_at(int fd, void* buffer, size_t length, uint64_t offset) {
    size_t done = 0;
    while (done < length) {
        const off_t at = static_cast<off_t>(offset + done);
        const ssize_t n = pread(fd, static_cast<char*>(buffer) + done, length - done, at);
        // A signal interrupted the call before it read anything, so the same piece is asked for
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        // End of file: the count stays short, and callers compare it with the length they wanted.
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// What is wrong with an archive's header and index, when anything is.
enum IndexState { INDEX_GOOD, INDEX_CANNOT_OPEN, INDEX_SHORT_HEADER, INDEX_BAD_MAGIC, INDEX_TOO_LARGE, INDEX_CUT_SHORT,
                  INDEX_OVERLAPS, INDEX_IO_FAILED };

// Both tables are indexed by IndexState, so their entries must stay in the order of that enum, and
// a new state needs an entry in each. A failed read of the index counts as READ_CANNOT_OPEN for
// readers but as WRITE_IO_FAILED for writers.
constexpr int READ_RESULTS[] = {0, READ_CANNOT_OPEN, READ_SHORT_HEADER, READ_BAD_MAGIC, READ_INDEX_TOO_LARGE,
                                READ_CUT_SHORT, READ_DAMAGED, READ_CANNOT_OPEN};
constexpr int WRITE_RESULTS[] = {WRITE_DONE, WRITE_CANNOT_OPEN, WRITE_SHORT_HEADER, WRITE_BAD_MAGIC,
                                 WRITE_INDEX_TOO_LARGE, WRITE_CUT_SHORT, WRITE_DAMAGED, WRITE_IO_FAILED};

// Fills the index from its raw bytes and checks that the records lie apart,
// between the index and the end of the file.
IndexState check_records(const uint8_t* raw, OldArchive* archive) {
    // A second copy, because sorting archive->index itself would lose which record each entry
    // belongs to.
    IndexEntry placed[MAX_RECORDS];
    int placed_count = 0;
    for (uint32_t i = 0; i < archive->count; ++i) {
        const IndexEntry entry = {get_be32(raw + ARCHIVE_ENTRY_BYTES * i), get_be32(raw + ARCHIVE_ENTRY_BYTES * i + 4)};
        archive->index[i] = entry;
        if (entry.offset == 0 || entry.length == 0) continue;  // no record
        // The sum is made in 64 bits: in 32 bits, offset 0xFFFFFFF0 with length 0x20 would wrap to
        // 0x10 and pass as lying inside the file.
        if (uint64_t{entry.offset} + entry.length > archive->size) return INDEX_CUT_SHORT;
        placed[placed_count++] = entry;
    }
    // Once sorted by offset, each record needs comparing only with the end of the one before it.
    std::sort(placed, placed + placed_count, [](const IndexEntry& a, const IndexEntry& b) { return a.offset < b.offset; });
    uint64_t end = index_end(archive->count);
    for (int k = 0; k < placed_count; ++k) {
        // Starting from the end of the index also catches a record that lies over the index. With
        // the index ending at 40, records at 40 to 140 and 130 to 180 fail on the second, as 130
        // is below 140. Gaps between records are accepted.
        if (placed[k].offset < end) return INDEX_OVERLAPS;
        end = uint64_t{placed[k].offset} + placed[k].length;
    }
    return INDEX_GOOD;
}

// Opens the archive, reads its index and checks that every record lies
// between the index and the end of the file: an archive cut short (a full
// disk, a copy that stopped) is told apart from one that merely lacks a
// record, and is never read as if its lost records were missing ones.
IndexState open_archive(const char* path, OldArchive* archive) {
    archive->fd = files::open_regular_file(path);
    if (archive->fd < 0) return INDEX_CANNOT_OPEN;
    uint8_t header[ARCHIVE_HEADER_BYTES];
    struct stat st;
    uint8_t raw[MAX_RECORDS * ARCHIVE_ENTRY_BYTES];
    IndexState state = INDEX_GOOD;
    if (fstat(archive->fd, &st) != 0) {
        state = INDEX_IO_FAILED;
    } else if (read_at(archive->fd, header, sizeof header, 0) != ARCHIVE_HEADER_BYTES) {
        state = INDEX_SHORT_HEADER;
    } else if (std::memcmp(header, MAGIC, sizeof MAGIC) != 0) {
        state = INDEX_BAD_MAGIC;
    } else {
        // The count comes straight from the file. It must be held against MAX_RECORDS before the
        // index is read, because `raw` has room for just that many entries.
        archive->count = get_be32(header + 4);
        archive->size = static_cast<uint64_t>(st.st_size);
        const size_t index_bytes = size_t{archive->count} * ARCHIVE_ENTRY_BYTES;
        if (archive->count > MAX_RECORDS) {
            state = INDEX_TOO_LARGE;
        } else if (index_end(archive->count) > archive->size) {
            // The file ends inside its own index, which is reported as cut short rather than as a
            // read error.
            state = INDEX_CUT_SHORT;
        } else if (read_at(archive->fd, raw, index_bytes, ARCHIVE_HEADER_BYTES) != static_cast<ssize_t>(index_bytes)) {
            state = INDEX_IO_FAILED;
        }
    }
    if (state == INDEX_GOOD) state = check_records(raw, archive);
    if (state != INDEX_GOOD) {
        // On failure the file is closed here, so callers close it only after INDEX_GOOD.
        close(archive->fd);
        archive->fd = -1;
    }
    return state;
}

// Where the records end: past the index and past every record that is in
// the file.
uint64_t records_end(const IndexEntry* index, uint32_t count, uint64_t size) {
    // Starting at the end of the index gives an archive without records a sensible answer, and
    // lets its trailer follow the index directly.
    uint64_t end = index_end(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (index[i].offset == 0 || index[i].offset >= size) continue;
        // Capped at the file size, so the result cannot point past the end through a record's
        // length.
        end = std::max(end, std::min<uint64_t>(uint64_t{index[i].offset} + index[i].length, size));
    }
    return end;
}

// The trailer behind the records: its length (0 for none), read into buffer.
int read_trailer(int fd, uint64_t size, uint64_t data_end, uint8_t* buffer, int capacity) {
    // With no room for a footer behind the records there is no trailer. This also keeps the
    // subtractions below from going under zero.
    if (size < data_end + TRAILER_FOOTER_BYTES) return 0;
    uint8_t footer[TRAILER_FOOTER_BYTES];
    if (read_at(fd, footer, sizeof footer, size - TRAILER_FOOTER_BYTES) != TRAILER_FOOTER_BYTES) return 0;
    // The footer is the last thing in the file: the trailer's length, then the magic. Without the
    // magic, the bytes behind the records are not taken for a trailer.
    if (std::memcmp(footer + 4, TRAILER_MAGIC, sizeof TRAILER_MAGIC) != 0) return 0;
    const uint32_t length = get_be32(footer);
    // The trailer must fit both the buffer and the gap between records and footer. If the footer
    // takes 8 bytes, a file of 1000 bytes whose records end at 900 can hold a trailer of at most
    // 92. One that does not fit is reported as none, not cut.
    if (length == 0 || length > static_cast<uint32_t>(capacity) ||
        length > size - TRAILER_FOOTER_BYTES - data_end) {
        return 0;
    }
    const uint64_t from = size - TRAILER_FOOTER_BYTES - length;
    return read_at(fd, buffer, length, from) == static_cast<ssize_t>(length) ? static_cast<int>(length) : 0;
}

// On WRITE_DONE the old file is left open for copying its records, and the caller closes it. The
// trailer is read now so that a rewrite can carry it over.
int open_old_archive(const char* path, OldArchive* old) {
    const IndexState state = open_archive(path, old);
    if (state != INDEX_GOOD) return WRITE_RESULTS[state];
    old->trailer_length = read_trailer(old->fd, old->size, records_end(old->index, old->count, old->size),
                                       old->trailer, sizeof old->trailer);
    return WRITE_DONE;
}

// Each record may be written once per rewrite. A length of 0 is allowed and removes the record:
// its old bytes are not kept and plan_index gives it no place.
bool valid_writes(const RecordWrite* writes, int count) {
    bool seen[MAX_RECORDS] = {};
    for (int w = 0; w < count; ++w) {
        const int record = writes[w].record;
        // The range tests come first because `seen` is indexed with the record number.
        if (record < 0 || record >= MAX_RECORDS || writes[w].length < 0 || seen[record]) return false;
        seen[record] = true;
    }
    return true;
}

// The old records that stay, in the order of their bytes in the file (each
// lies inside the file and apart from the others: open_archive checked).
void gather_kept_records(const OldArchive& old, const RecordWrite* writes, int count, KeptRecord* kept,
                         int* kept_count) {
    // Indexed without a check, so the writes must have passed valid_writes.
    bool written[MAX_RECORDS] = {};
    for (int w = 0; w < count; ++w) written[writes[w].record] = true;
    *kept_count = 0;
    for (uint32_t i = 0; i < old.count; ++i) {
        const IndexEntry& entry = old.index[i];
        if (written[i] || entry.offset == 0 || entry.length == 0) continue;
        kept[(*kept_count)++] = KeptRecord{static_cast<int>(i), entry.offset, entry.length};
    }
    // File order makes the copying run forward through the old archive; record numbers may be in
    // another order.
    std::sort(kept, kept + *kept_count, [](const KeptRecord& a, const KeptRecord& b) { return a.from < b.from; });
}

// Lays out the new index: the kept records back to back after it, then the
// written ones. False when the archive would outgrow its 32-bit offsets.
bool plan_index(uint32_t new_count, const KeptRecord* kept, int kept_count, const RecordWrite* writes, int count,
                IndexEntry* index) {
    // Entries that get no place below stay 0, 0, which readers take for no record.
    std::fill(index, index + new_count, IndexEntry{0, 0});
    // With the index ending at 40, kept records of 100 and 50 bytes go to 40 and 140, and the
    // first written one to 190. Gaps in the old file disappear this way.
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
    // The position only grows, so this one test at the end covers every offset cast to 32 bits
    // above. When it fails the index holds cut-off offsets and must not be used.
    return position <= UINT32_MAX;
}

// Keeps the reason as text for describe_write_result, then reduces the failed step to a result
// code.
int failed_step_result(const files::TempFile& file) {
    std::snprintf(archive_files.last_save_failure, sizeof archive_files.last_save_failure, "%s",
                  files::describe_save_failure(&file));
    switch (file.failed_step) {
    case files::STEP_TARGET:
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
    // Copied in pieces to need little memory: 2500 bytes go as 1024, 1024 and 452.
    for (uint32_t done = 0; done < kept.length;) {
        const size_t want = std::min<size_t>(sizeof piece, kept.length - done);
        // The lock keeps other writers out, so a short read is a read error.
        if (read_at(in, piece, want, kept.from + done) != static_cast<ssize_t>(want)) {
            files::error_log("could not read the archive that %s replaces\n", out->final_path);
            // The half-written file is dropped here, as the failure lies in the input and not in a
            // step of the temporary file. build_archive recognises this case by STEP_NONE.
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
    // No footer is written either, so read_trailer finds no magic and answers 0.
    if (trailer.length == 0) return true;
    uint8_t footer[TRAILER_FOOTER_BYTES];
    put_be32(footer, static_cast<uint32_t>(trailer.length));
    std::memcpy(footer + 4, TRAILER_MAGIC, sizeof TRAILER_MAGIC);
    // The footer goes last because read_trailer starts from the end of the file and steps back by
    // the length it finds there.
    return files::write_temp(out, trailer.bytes, static_cast<size_t>(trailer.length)) &&
           files::write_temp(out, footer, sizeof footer);
}

enum Replacing { REPLACE_OLD, MUST_BE_NEW };

// Writes the whole new archive into `path`'s place: header, index, the kept
// records copied from `old` (null for a new archive), the written ones, then
// the trailer.
int build_archive(const char* path, const OldArchive* old, const RecordWrite* writes, int count,
                  const Trailer& trailer, Replacing replacing) {
    // Checked here as well as in rewrite_archive, because the functions that write a new archive
    // come here directly.
    if (!valid_writes(writes, count)) return WRITE_BAD_RECORD;
    if (trailer.length < 0 || trailer.length > TRAILER_CAPACITY) return WRITE_TRAILER_TOO_LARGE;
    static KeptRecord kept[MAX_RECORDS];
    int kept_count = 0;
    if (old != nullptr) gather_kept_records(*old, writes, count, kept, &kept_count);

    uint32_t new_count = old != nullptr ? old->count : 0;
    // The index grows to reach the highest written record and never shrinks: with 4 old entries,
    // writing record 9 makes 10, and 4 to 8 stay empty.
    for (int w = 0; w < count; ++w) new_count = std::max(new_count, static_cast<uint32_t>(writes[w].record) + 1);
    static IndexEntry index[MAX_RECORDS];
    if (!plan_index(new_count, kept, kept_count, writes, count, index)) {
        std::snprintf(archive_files.last_save_failure, sizeof archive_files.last_save_failure,
                      "it would pass the archive's 4 GiB limit");
        return WRITE_IO_FAILED;
    }

    static uint8_t header[ARCHIVE_HEADER_BYTES + MAX_RECORDS * ARCHIVE_ENTRY_BYTES];
    std::memcpy(header, MAGIC, sizeof MAGIC);
    put_be32(header + 4, new_count);
    for (uint32_t i = 0; i < new_count; ++i) {
        put_be32(header + ARCHIVE_HEADER_BYTES + ARCHIVE_ENTRY_BYTES * i, index[i].offset);
        put_be32(header + ARCHIVE_HEADER_BYTES + ARCHIVE_ENTRY_BYTES * i + 4, index[i].length);
    }

    files::TempFile out;
    if (!files::begin_temp_file(&out, path, ARCHIVE_FILE_MODE)) return failed_step_result(out);
    // Only the used part of the buffer is written. The index can go first since plan_index has
    // already fixed every place.
    bool written = files::write_temp(&out, header, index_end(new_count));
    // The kept records and then the written ones must go out in exactly the order plan_index laid
    // them out, or the offsets in the index would point at the wrong bytes.
    for (int k = 0; written && k < kept_count; ++k) written = copy_kept_record(old->fd, &out, kept[k]);
    for (int w = 0; written && w < count; ++w) written = files::write_temp(&out, writes[w].data, writes[w].length);
    written = written && write_trailer(&out, trailer);
    // Writing stopped although no step of the temporary file failed, so the cause was reading the
    // old archive; failed_step_result would have no step to describe.
    if (!written && out.failed_step == files::STEP_NONE) {
        std::snprintf(archive_files.last_save_failure, sizeof archive_files.last_save_failure,
                      "reading the old archive failed");
        return WRITE_IO_FAILED;
    }
    if (!written) return failed_step_result(out);

    if (replacing == MUST_BE_NEW) {
        if (files::commit_new_file(&out)) return WRITE_DONE;
        // A file already at that path has its own result, so that callers can tell it from a real
        // write failure.
        return out.error == EEXIST ? WRITE_EXISTS : failed_step_result(out);
    }
    files::error_log("trying to rename %s to %s\n", out.temp_path, path);
    return files::commit_temp_file(&out) ? WRITE_DONE : failed_step_result(out);
}

// A rewrite with a new trailer, or with the old one when `trailer` is null.
int rewrite_archive(const char* path, const ArchiveLock& lock, const RecordWrite* writes, int count,
                    const Trailer* trailer) {
    // The caller must hold the lock of this same path from before the call; only whether a lock is
    // held is tested here.
    if (lock.file.fd < 0) return WRITE_CANNOT_LOCK;
    if (!valid_writes(writes, count)) return WRITE_BAD_RECORD;
    static OldArchive old;
    int result = open_old_archive(path, &old);
    // An old archive that cannot be opened or fails its checks ends the rewrite here, so it is
    // never replaced by one that lacks its records.
    if (result == WRITE_DONE) {
        // These bytes lie in `old`, which must stay unchanged until build_archive has written
        // them.
        const Trailer kept = {old.trailer, old.trailer_length};
        result = build_archive(path, &old, writes, count, trailer != nullptr ? *trailer : kept, REPLACE_OLD);
        close(old.fd);
    }
    if (result != WRITE_DONE) files::error_log("could not save %s: %s\n", path, describe_write_result(result));
    return result;
}

}  // namespace

void set_archive_path(const char* path) {
    // A path longer than the buffer is cut to fit, and the result is always terminated.
    std::snprintf(archive_files.levels, sizeof archive_files.levels, "%s", path);
}

const char* archive_path() { return archive_files.levels; }

int archive_read_record(int record, uint8_t* buffer, int capacity) {
    return read_archive_record(archive_files.levels, record, buffer, capacity);
}

// Opens and checks the archive anew on each call, so it sees what the file holds at that moment.
// Returns the number of bytes placed, or the result that says why the archive could not be read.
int read_archive_record(const char* path, int record, uint8_t* buffer, int capacity) {
    OldArchive archive;
    const IndexState state = open_archive(path, &archive);
    if (state != INDEX_GOOD) return READ_RESULTS[state];
    int result = READ_NO_RECORD;
    if (record >= 0 && static_cast<uint32_t>(record) < archive.count && capacity > 0) {
        const IndexEntry entry = archive.index[record];
        // A record longer than the buffer is cut, not refused: 300 bytes read with a capacity of
        // 20 give 20. The best scores rely on this to read just the start of a movie record.
        const uint32_t wanted = std::min(entry.length, static_cast<uint32_t>(capacity));
        if (entry.offset != 0 && wanted != 0) {
            const ssize_t got = read_at(archive.fd, buffer, wanted, entry.offset);
            result = got < 0 ? READ_CANNOT_OPEN : static_cast<int>(got);
        }
    }
    close(archive.fd);
    return result;
}

// Returns the trailer's length, or 0 when there is none or it is larger than `capacity`; an
// unreadable archive gives its read result instead.
int read_archive_trailer(const char* path, uint8_t* buffer, int capacity) {
    OldArchive archive;
    const IndexState state = open_archive(path, &archive);
    if (state != INDEX_GOOD) return READ_RESULTS[state];
    const int result = read_trailer(archive.fd, archive.size, records_end(archive.index, archive.count, archive.size),
                                    buffer, capacity);
    close(archive.fd);
    return result;
}

int lock_archive(ArchiveLock* lock) { return lock_archive_file(archive_files.levels, lock); }

int lock_archive_file(const char* path, ArchiveLock* lock) {
    return files::lock_file(path, &lock->file) ? WRITE_DONE : WRITE_CANNOT_LOCK;
}

void unlock_archive(ArchiveLock* lock) { files::unlock_file(&lock->file); }

// For callers that hold the lock themselves, as store_best_run does to keep its comparison and its
// write together. The null trailer means that the old one is kept.
int archive_write_records(const ArchiveLock& lock, const RecordWrite* writes, int count) {
    return rewrite_archive(archive_files.levels, lock, writes, count, nullptr);
}

int write_archive_records(const char* path, const ArchiveLock& lock, const RecordWrite* writes, int count) {
    return rewrite_archive(path, lock, writes, count, nullptr);
}

int write_archive_records_and_trailer(const char* path, const ArchiveLock& lock, const RecordWrite* writes, int count,
                                      const uint8_t* trailer, int trailer_length) {
    // Replaces the old trailer whatever it was; a length of 0 leaves the new archive without one.
    const Trailer replacement = {trailer, trailer_length};
    return rewrite_archive(path, lock, writes, count, &replacement);
}

// Takes and releases the lock around a single write. A caller that decides from what it has read
// should lock first and use archive_write_records, or another writer could come in between.
int archive_write_record(int record, const uint8_t* data, int length) {
    const RecordWrite write = {record, data, length};
    if (!valid_writes(&write, 1)) return WRITE_BAD_RECORD;  // before any file is touched
    ArchiveLock lock;
    if (lock_archive(&lock) != WRITE_DONE) return WRITE_CANNOT_LOCK;
    const int result = archive_write_records(lock, &write, 1);
    unlock_archive(&lock);
    return result;
}

// Carries nothing over: with no old archive given, whatever stood at `path` is replaced whole. No
// lock is taken here.
int write_new_archive(const char* path, const RecordWrite* writes, int count, const uint8_t* trailer,
                      int trailer_length) {
    const int result = build_archive(path, nullptr, writes, count, Trailer{trailer, trailer_length}, REPLACE_OLD);
    if (result != WRITE_DONE) files::error_log("could not save %s: %s\n", path, describe_write_result(result));
    return result;
}

int write_archive_file_once(const char* path, const RecordWrite* writes, int count, const uint8_t* trailer,
                            int trailer_length) {
    const int result = build_archive(path, nullptr, writes, count, Trailer{trailer, trailer_length}, MUST_BE_NEW);
    // WRITE_EXISTS is returned without a line in the log; the file already there is left alone.
    if (result != WRITE_DONE && result != WRITE_EXISTS) {
        files::error_log("could not save %s: %s\n", path, describe_write_result(result));
    }
    return result;
}

const char* describe_write_result(int result) {
    // The failure text is built in this one buffer, so the next such call overwrites it. It quotes
    // the latest recorded save failure, so ask before another save is tried.
    static char text[DESCRIPTION_CAPACITY];
    switch (result) {
    case WRITE_DONE:
        return "saved";
    case WRITE_RENAME_FAILED:
    case WRITE_CANNOT_CREATE_TEMP:
    case WRITE_IO_FAILED:
        std::snprintf(text, sizeof text, "the new archive could not be written (%s)", archive_files.last_save_failure);
        return text;
    case WRITE_SHORT_HEADER:
    case WRITE_BAD_MAGIC:
        return describe_read_result(READ_BAD_MAGIC);
    case WRITE_CANNOT_OPEN:
        return describe_read_result(READ_CANNOT_OPEN);
    case WRITE_BAD_RECORD:
        return "no such record";
    case WRITE_INDEX_TOO_LARGE:
        return describe_read_result(READ_INDEX_TOO_LARGE);
    case WRITE_CANNOT_LOCK:
        return "the archive cannot be locked";
    case WRITE_DAMAGED:
        return "the archive is damaged (its records overlap) and is left as it is";
    case WRITE_CUT_SHORT:
        return describe_read_result(READ_CUT_SHORT);
    case WRITE_EXISTS:
        return "a file of that name is there already";
    case WRITE_TRAILER_TOO_LARGE:
        return "the pack's title and level names are too long";
    default:
        return "reading or writing failed";
    }
}

const char* describe_read_result(int result) {
    switch (result) {
    case READ_CANNOT_OPEN:
        return "the archive cannot be opened or read";
    case READ_SHORT_HEADER:
    case READ_BAD_MAGIC:
        return "the file is not a level archive (it does not start with the archive's header)";
    case READ_CUT_SHORT:
        return "the archive is damaged: it is cut short, its index or a record runs past the end of the file";
    case READ_INDEX_TOO_LARGE:
        return "the archive is damaged: its index announces more than 512 records";
    case READ_DAMAGED:
        return "the archive is damaged: its records overlap each other or its index";
    // Any result without a text of its own ends up here, including the 0 of a good archive.
    default:
        return "the archive can be read";
    }
}

// Returns 0 for a sound archive. Only the header and the index are read and held against the file
// size; the records' contents and the trailer are not looked at.
int check_archive(const char* path) {
    OldArchive archive;
    const IndexState state = open_archive(path, &archive);
    if (state == INDEX_GOOD) close(archive.fd);
    return READ_RESULTS[state];
}

}  // namespace archive
