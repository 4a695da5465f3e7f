/*
 * Builds one-level archives for sharing and finds free names for new archives. Both ways of
 * sharing go through prepare_shared, which replays the run and formats the notes;
 * write_shared_level then writes to the caller's path, while export_pack_level reads the level
 * from a pack and writes under a free name. The large buffers are static, so these two must not
 * run in two threads at once.
 */
#include "archive/pack_share.h"

#include <cstdio>
#include <cstring>

#include "archive/pack_notes.h"
#include "archive/run_proof.h"
#include "engine/movie.h"

namespace archive {

namespace {

constexpr const char* EXPORT_NAME = "level-%d";
constexpr int EXPORT_NAME_CAPACITY = 24;

// What goes into a one-level archive: the level, its run once proven, and
// its name in the notes.
struct SharedArchive {
    // Points to the caller's record and run, which must last until the archive is written.
    RecordWrite writes[2];
    int count;
    uint8_t trailer[TRAILER_CAPACITY];
    int trailer_length;
    bool run_kept;
};

// Large: kept out of the stack by its callers.
void prepare_shared(const SharedLevel& level, SharedArchive& shared) {
    // The tests run in this order, so a missing run or a negative read result never reaches the
    // replay.
    shared.run_kept = level.run != nullptr && level.run_length > 0 &&
                      run_proven(prove_run(level.record, level.run, level.run_length));
    shared.writes[0] = {0, level.record, engine::LEVEL_RECORD_BYTES};
    // Filled in either way; count decides whether it is written.
    shared.writes[1] = {1, level.run, level.run_length};
    shared.count = shared.run_kept ? 2 : 1;
    static PackNotes notes;
    notes = PackNotes{};
    set_note_text(notes.level_names[0], level.name, static_cast<int>(std::strlen(level.name)));
    shared.trailer_length = format_pack_notes(notes, shared.trailer);
}

}  // namespace

int write_archive_under_free_name(const char* folder, const char* name, const RecordWrite* writes, int count,
                                  const uint8_t* trailer, int trailer_length, char written[files::PATH_CAPACITY]) {
    // Starts as "exists" to enter the loop; any other result, success or failure, ends it.
    int result = WRITE_EXISTS;
    for (int n = 1; result == WRITE_EXISTS && n <= MAX_NAME_TRIES; ++n) {
        const int length =
            n == 1 ? std::snprintf(written, files::PATH_CAPACITY, "%s/%s%s", folder, name, PACK_FILE_SUFFIX)
                   : std::snprintf(written, files::PATH_CAPACITY, "%s/%s-%d%s", folder, name, n, PACK_FILE_SUFFIX);
        // A path that was cut short would name another file, so it is not tried.
        if (length >= files::PATH_CAPACITY) return WRITE_CANNOT_CREATE_TEMP;
        result = write_archive_file_once(written, writes, count, trailer, trailer_length);
    }
    return result;
}

ShareResult write_shared_level(const char* path, const SharedLevel& level) {
    static SharedArchive shared;
    prepare_shared(level, shared);
    const int result = write_new_archive(path, shared.writes, shared.count, shared.trailer, shared.trailer_length);
    return ShareResult{result, shared.run_kept};
}

ShareResult export_pack_level(const LevelPack& pack, int level, const char* folder,
                              char written[files::PATH_CAPACITY]) {
    // Leaves an empty string for the caller when the level cannot be read.
    written[0] = '\0';
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    // Level 0 is built in and is not exported; a partly read record is refused too.
    if (level < 1 || read_pack_level(pack, level, record, sizeof record) != engine::LEVEL_RECORD_BYTES) {
        return ShareResult{WRITE_CANNOT_OPEN, false};
    }
    static uint8_t run[engine::MOVIE_BUFFER_BYTES];
    const int run_length = read_pack_best_run(pack, level, run, sizeof run);
    static PackNotes notes;
    read_pack_notes(pack_levels_path(pack), &notes);
    // Levels beyond the table of names go out without one.
    const char* name = level <= MAX_PACK_LEVELS ? notes.level_names[level - 1] : "";
    static SharedArchive shared;
    prepare_shared(SharedLevel{record, name, run, run_length}, shared);
    char file_name[EXPORT_NAME_CAPACITY];
    // The name's base only: level 7 becomes "level-7", and the folder, suffix and any "-2" are
    // added by the write.
    std::snprintf(file_name, sizeof file_name, EXPORT_NAME, level);
    const int result = write_archive_under_free_name(folder, file_name, shared.writes, shared.count, shared.trailer,
                                                     shared.trailer_length, written);
    return ShareResult{result, shared.run_kept};
}

}  // namespace archive
