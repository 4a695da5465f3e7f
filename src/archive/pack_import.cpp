/*
 * Takes one archive file into the user directory in a fixed order: the file's kind and size are
 * checked, its levels, runs and notes are read into an Incoming, the levels are validated, and the
 * runs are replayed. Writing starts only after that, so a file refused on the way has changed
 * nothing. One level goes to merge_level, which compares it with the player's levels; several go
 * to add_pack, which writes a new archive. The steps share the Incoming, where a run length of 0
 * means there is no run to store, so prove_runs must come before either way of storing.
 */
#include "archive/pack_import.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "archive/best_scores.h"
#include "archive/level_archive.h"
#include "archive/level_packs.h"
#include "archive/level_validation.h"
#include "archive/pack_notes.h"
#include "archive/pack_share.h"
#include "archive/run_proof.h"
#include "engine/level_record.h"
#include "engine/movie.h"
#include "files/data_dir.h"
#include "files/regular_file.h"

namespace archive {

namespace {

// vsnprintf cuts a longer line, such as one with a long path, to 255 characters.
constexpr int MESSAGE_CAPACITY = 256;
constexpr int FILE_NAME_CAPACITY = 41;  // a pack's file name, without its suffix
constexpr const char* DEFAULT_PACK_NAME = "pack";
constexpr mode_t PACKS_FOLDER_MODE = 0700;

// What the file holds, once read and checked.
struct Incoming {
    // Level n is at index n - 1 in each array; only levels 1 to level_count count as read.
    int level_count;
    uint8_t levels[MAX_PACK_LEVELS][engine::LEVEL_RECORD_BYTES];
    // One byte more than a movie holds tells a record that is too long.
    uint8_t runs[MAX_PACK_LEVELS][engine::MOVIE_BUFFER_BYTES + 1];
    int run_lengths[MAX_PACK_LEVELS];  // 0: no run, or one that did not prove itself
    PackNotes notes;
};

// The attribute has the compiler check the arguments against the format: the format is parameter
// 2, its values start at parameter 3.
void say_line(ImportMessage say, const char* format, ...) __attribute__((format(printf, 2, 3)));
void say_line(ImportMessage say, const char* format, ...) {
    char line[MESSAGE_CAPACITY];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // The line is on this function's stack, so a receiver that keeps the text must copy it before
    // it returns.
    say(line);
}

// "level 3 (Quarry Gate)", or "level 3" when the pack names none.
const char* level_label(const Incoming& incoming, int level) {
    // Shared by all calls: the next label overwrites this one, so a message can hold only one.
    static char label[MESSAGE_CAPACITY];
    const char* name = incoming.notes.level_names[level - 1];
    if (name[0] != '\0') {
        std::snprintf(label, sizeof label, "level %d (%s)", level, name);
    } else {
        std::snprintf(label, sizeof label, "level %d", level);
    }
    return label;
}

// Refuses by kind and size before any record is read. A negative descriptor is the reason the open
// failed, which describe_open_failure puts into words; a file of exactly MAX_IMPORT_FILE_BYTES
// still passes.
bool check_file(const char* path, ImportMessage say) {
    const int fd = files::open_regular_file(path);
    if (fd < 0) {
        say_line(say, "%s %s; nothing imported", path, files::describe_open_failure(fd));
        return false;
    }
    struct stat st;
    const bool sized = fstat(fd, &st) == 0;
    close(fd);
    if (!sized || st.st_size > MAX_IMPORT_FILE_BYTES) {
        say_line(say, "%s is too large to be a level archive; nothing imported", path);
        return false;
    }
    return true;
}

// Reads every level and run through the archive's bounded readers.
bool read_incoming(Incoming& incoming, const char* path, ImportMessage say) {
    incoming.level_count = 0;
    // The extra byte lets a record longer than a level show up as a wrong length below.
    uint8_t record[engine::LEVEL_RECORD_BYTES + 1];
    // Level n is record 2(n - 1) and its run record 2n - 1, so level 3 is read from records 4 and
    // 5. Reading ends at the first missing level; levels after a gap are not taken in.
    while (incoming.level_count < MAX_PACK_LEVELS) {
        const int level = incoming.level_count + 1;
        const int got = read_archive_record(path, 2 * (level - 1), record, sizeof record);
        // Tested ahead of the other failures, so that a file of another kind gets a message of its
        // own.
        if (got == READ_SHORT_HEADER || got == READ_BAD_MAGIC) {
            say_line(say, "%s is not a level archive; nothing imported", path);
            return false;
        }
        if (got < 0) {
            say_line(say, "%s cannot be read; nothing imported", path);
            return false;
        }
        // The normal end of the pack. It must come before the length test, which would report the
        // missing record as damage.
        if (got == READ_NO_RECORD) break;
        if (got != engine::LEVEL_RECORD_BYTES) {
            say_line(say, "%s is damaged: level %d is not a level record; nothing imported", path, level);
            return false;
        }
        std::memcpy(incoming.levels[level - 1], record, engine::LEVEL_RECORD_BYTES);
        const int run_length =
            read_archive_record(path, 2 * level - 1, incoming.runs[level - 1], sizeof incoming.runs[level - 1]);
        if (run_length < 0) {
            say_line(say, "%s cannot be read; nothing imported", path);
            return false;
        }
        // 0 when the level has no run; the level counts all the same.
        incoming.run_lengths[level - 1] = run_length;
        incoming.level_count = level;
    }
    if (incoming.level_count == 0) {
        say_line(say, "%s holds no levels; nothing imported", path);
        return false;
    }
    // An archive without notes passes here with empty ones; only a failed read refuses the file.
    if (!read_pack_notes(path, &incoming.notes)) {
        say_line(say, "%s cannot be read; nothing imported", path);
        return false;
    }
    return true;
}

// One level that breaks a rule refuses the whole file, whereas a run that fails its replay costs
// only that run.
bool check_levels(const Incoming& incoming, ImportMessage say) {
    for (int level = 1; level <= incoming.level_count; ++level) {
        engine::LevelCodes codes;
        engine::unpack_level_codes(incoming.levels[level - 1], codes);
        if (const char* broken = validate_level(codes)) {
            say_line(say, "%s cannot be played (%s); nothing imported", level_label(incoming, level), broken);
            return false;
        }
    }
    return true;
}

// Replays every run; one that does not prove itself is dropped.
void prove_runs(Incoming& incoming, ImportMessage say) {
    for (int level = 1; level <= incoming.level_count; ++level) {
        // A reference, so that setting it to 0 at the end of the loop drops the run from the
        // Incoming itself.
        int& length = incoming.run_lengths[level - 1];
        if (length == 0) continue;
        const RunProof proof = prove_run(incoming.levels[level - 1], incoming.runs[level - 1], length);
        if (run_proven(proof)) continue;
        // The level was passed but the score differs: a run that makes 900 and claims 1000 is
        // dropped with both numbers named.
        if (proof.passed) {
            say_line(say, "%s: its run makes %d, not the %d it claims; the run is dropped",
                     level_label(incoming, level), proof.final_score, proof.claimed);
        } else {
            say_line(say, "%s: its run does not pass the level; the run is dropped", level_label(incoming, level));
        }
        length = 0;
    }
}

// ---- one level into the player's levels ----

ImportResult merge_level(const Incoming& incoming, ImportMessage say) {
    char player[files::PATH_CAPACITY];
    if (!files::user_file_path(files::ARCHIVE_FILE_NAME, player)) return IMPORT_NOT_SAVED;
    // Opened and closed again only to test it: without the player's archive the import stops here
    // rather than start a new one.
    const int fd = files::open_regular_file(player);
    if (fd < 0) {
        say_line(say, "your levels %s %s; start the game once, then import again", player,
                 files::describe_open_failure(fd));
        return IMPORT_NOT_SAVED;
    }
    close(fd);
    LevelPack pack;
    if (!describe_pack(PACK_PLAYER, player, &pack)) {
        say_line(say, "your levels %s cannot be read; nothing imported", player);
        return IMPORT_NOT_SAVED;
    }
    const uint8_t* level = incoming.levels[0];
    const int run_length = incoming.run_lengths[0];
    for (int n = 1; n <= pack.level_count; ++n) {
        uint8_t stored[engine::LEVEL_RECORD_BYTES];
        const int got = read_archive_record(player, 2 * (n - 1), stored, sizeof stored);
        if (got < 0) {
            say_line(say, "your levels %s cannot be read; nothing imported", player);
            return IMPORT_NOT_SAVED;
        }
        // The whole record is compared, so the level is found under any number; its name plays no
        // part.
        if (got != engine::LEVEL_RECORD_BYTES || std::memcmp(stored, level, sizeof stored) != 0) continue;
        if (run_length == 0) {
            say_line(say, "the level is your level %d already; nothing new", n);
            return IMPORT_NOTHING_NEW;
        }
        switch (store_pack_best_run(pack, n, incoming.runs[0], run_length)) {
        case BEST_STORED:
            // The header's score can be quoted because prove_runs kept the run only if its replay
            // made that score.
            say_line(say, "the level is your level %d; its run (%d) is that level's best now", n,
                     engine::read_movie_header(incoming.runs[0], run_length).score);
            return IMPORT_RUN_MERGED;
        case BEST_NOT_BETTER:
        case BEST_EQUALLED:
            say_line(say, "the level is your level %d, whose best is at least as good; nothing new", n);
            return IMPORT_NOTHING_NEW;
        case BEST_NOT_SAVED:
            say_line(say, "could not save the run in %s; nothing changed", player);
            return IMPORT_NOT_SAVED;
        }
    }
    // An early test that spares taking the lock when the levels are full; the number really used
    // is counted again below.
    const int slot = pack.level_count + 1;
    if (slot > MAX_PACK_LEVELS) {
        say_line(say, "your levels are full (%d); nothing imported", MAX_PACK_LEVELS);
        return IMPORT_NOT_SAVED;
    }
    ArchiveLock lock;
    // The lock is held from the new count to the end of the write, or two copies of the game could
    // choose the same number.
    if (lock_archive_file(player, &lock) != WRITE_DONE) return IMPORT_NOT_SAVED;
    // Another copy of the game may have added a level since it was counted.
    const int free_slot = count_archive_levels(player) + 1;
    // Level and run go in together: with free_slot 5 they are records 8 and 9. A run length of 0
    // stores no run.
    const RecordWrite writes[] = {{2 * (free_slot - 1), level, engine::LEVEL_RECORD_BYTES},
                                  {2 * free_slot - 1, incoming.runs[0], run_length}};
    // A failed count is negative, which makes free_slot less than 1; an empty archive gives 1. The
    // writes are used only when the number is in range.
    const int result = free_slot < 1                ? WRITE_CANNOT_OPEN
                       : free_slot > MAX_PACK_LEVELS ? WRITE_BAD_RECORD
                                                     : write_records_naming_level(player, lock, writes, 2, free_slot,
                                                                                  incoming.notes.level_names[0]);
    unlock_archive(&lock);
    if (result != WRITE_DONE) {
        say_line(say, "could not add the level to %s (%s); nothing changed", player, describe_write_result(result));
        return IMPORT_NOT_SAVED;
    }
    say_line(say, "added as your level %d%s", free_slot, run_length > 0 ? ", with its run as its best" : "");
    return IMPORT_LEVEL_ADDED;
}

// ---- a new pack ----

// The pack's file name comes from the name the file was given on this
// machine, never from what is inside it: letters, digits, '-' and '_' only.
void pack_file_name(const char* path, char name[FILE_NAME_CAPACITY]) {
    const char* slash = std::strrchr(path, '/');
    const char* base = slash != nullptr ? slash + 1 : path;
    int length = 0;
    // Stops at the first dot: "/tmp/My Pack.v2.qxl" gives "My_Pack", and ".qxl" gives nothing and
    // so takes the default name.
    for (const char* p = base; *p != '\0' && *p != '.' && length < FILE_NAME_CAPACITY - 1; ++p) {
        const char c = *p;
        // '_' needs no test of its own, since whatever is not plain becomes '_' anyway.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        name[length++] = plain ? c : '_';
    }
    name[length] = '\0';
    if (length == 0) std::snprintf(name, FILE_NAME_CAPACITY, "%s", DEFAULT_PACK_NAME);
}

// An exact comparison: titles that differ only in case count as different.
bool title_taken(const PackCatalogue& catalogue, const char* title) {
    for (int p = 0; p < catalogue.count; ++p) {
        if (std::strcmp(catalogue.packs[p].title, title) == 0) return true;
    }
    return false;
}

// The pack's title, made different from every pack's already there.
void choose_title(Incoming& incoming, const char* file_name) {
    static PackCatalogue catalogue;
    find_level_packs(&catalogue);
    // The untouched title, kept apart because each try below builds on it and not on the try
    // before: "Caves (3)", never "Caves (2) (3)".
    char base[NOTE_TEXT_CAPACITY];
    std::snprintf(base, sizeof base, "%s", incoming.notes.title[0] ? incoming.notes.title : file_name);
    std::snprintf(incoming.notes.title, sizeof incoming.notes.title, "%s", base);
    // The plain title and the numbers 2 to 65 are tried against at most 64 packs.
    for (int n = 2; title_taken(catalogue, incoming.notes.title) && n <= MAX_PACKS + 1; ++n) {
        char suffix[NOTE_TEXT_CAPACITY];
        const int suffix_length = std::snprintf(suffix, sizeof suffix, " (%d)", n);
        // " (2)" takes 4 of the 40 characters and leaves room for 36, so a full-length title loses
        // its last four. The suffix is copied with its terminator.
        const int room = NOTE_TEXT_CAPACITY - 1 - suffix_length;
        const int kept = std::min(room, static_cast<int>(std::strlen(base)));
        std::memcpy(incoming.notes.title, base, static_cast<size_t>(kept));
        std::memcpy(incoming.notes.title + kept, suffix, static_cast<size_t>(suffix_length) + 1);
    }
}

ImportResult add_pack(Incoming& incoming, const char* path, ImportMessage say) {
    char folder[files::PATH_CAPACITY];
    if (!files::user_file_path(PACKS_FOLDER_NAME, folder)) return IMPORT_NOT_SAVED;
    // A folder that is already there is the usual case after the first import.
    if (mkdir(folder, PACKS_FOLDER_MODE) != 0 && errno != EEXIST) {
        say_line(say, "cannot create the folder %s (%s); nothing imported", folder, std::strerror(errno));
        return IMPORT_NOT_SAVED;
    }
    char name[FILE_NAME_CAPACITY];
    pack_file_name(path, name);
    // Must come before format_pack_notes, which puts the chosen title into the trailer.
    choose_title(incoming, name);

    // Holds pointers into the Incoming, not copies, so that must stay unchanged until the archive
    // is written.
    static RecordWrite writes[2 * MAX_PACK_LEVELS];
    int count = 0;
    for (int n = 0; n < incoming.level_count; ++n) {
        // Here n counts from 0, so the second level (n = 1) is records 2 and 3. A level without a
        // run leaves its odd number out.
        writes[count++] = {2 * n, incoming.levels[n], engine::LEVEL_RECORD_BYTES};
        if (incoming.run_lengths[n] > 0) writes[count++] = {2 * n + 1, incoming.runs[n], incoming.run_lengths[n]};
    }
    static uint8_t trailer[TRAILER_CAPACITY];
    const int trailer_length = format_pack_notes(incoming.notes, trailer);

    char target[files::PATH_CAPACITY];
    // The target is known only afterwards, as a taken name gets a number added.
    const int result = write_archive_under_free_name(folder, name, writes, count, trailer, trailer_length, target);
    if (result != WRITE_DONE) {
        say_line(say, "could not write the pack into %s (%s); nothing imported", folder, describe_write_result(result));
        return IMPORT_NOT_SAVED;
    }
    int runs = 0;
    for (int n = 0; n < incoming.level_count; ++n) runs += incoming.run_lengths[n] > 0;
    say_line(say, "added the pack \"%s\": %d levels, %d proven runs, as %s", incoming.notes.title,
             incoming.level_count, runs, target);
    return IMPORT_PACK_ADDED;
}

}  // namespace

// The || chain stops at the first check that fails, and that check has already said why. Replays
// come last, so they run only on levels that keep the rules.
ImportResult import_level_file(const char* path, ImportMessage say) {
    // A whole pack of levels and runs: too large for the stack.
    const std::unique_ptr<Incoming> read = std::make_unique<Incoming>();
    Incoming& incoming = *read;
    if (!check_file(path, say) || !read_incoming(incoming, path, say) || !check_levels(incoming, say)) {
        return IMPORT_REFUSED;
    }
    prove_runs(incoming, say);
    // The number of levels alone decides: a pack of one level joins the player's levels, and its
    // title is not used.
    return incoming.level_count == 1 ? merge_level(incoming, say) : add_pack(incoming, path, say);
}

}  // namespace archive
