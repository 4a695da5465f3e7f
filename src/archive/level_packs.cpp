/*
 * Gathers the level archives a player can choose from, reads their levels, and keeps the best run
 * for each level. find_level_packs passes each archive it finds to describe_pack, which turns down
 * one that cannot be read or holds no levels; the LevelPack it fills is what the other functions
 * take. Outside the player's own levels, a best run belongs to a level's bytes, not its number, so
 * a store is searched by comparing whole level records. Saving checks the kept best first, then
 * takes the store's lock and looks again. Several buffers are static, so calls must not overlap on
 * two threads.
 */
#include "archive/level_packs.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "archive/level_archive.h"
#include "archive/level_records.h"
#include "archive/practice_passes.h"
#include "engine/movie.h"
#include "files/error_log.h"
#include "files/regular_file.h"

namespace archive {

namespace {

constexpr uint64_t FNV64_BASIS = 0xcbf29ce484222325ull;
constexpr uint64_t FNV64_PRIME = 0x100000001b3ull;
constexpr const char* SHIPPED_TITLE = "The shipped levels";
constexpr const char* PLAYER_TITLE = "Your levels";
// The size of the arrays pack_stores fills; a further store there needs a larger number here.
constexpr int MAX_STORES = 2;

// Level 3 has records 4 and 5. Level 0 would give -2 and -1, so callers turn it away before they
// get here.
int level_record_number(int level) { return 2 * (level - 1); }
int movie_record_number(int level) { return 2 * level - 1; }

// A missing record, a read error and a record of the wrong length all count as no level.
bool read_level(const LevelPack& pack, int level, uint8_t record[engine::LEVEL_RECORD_BYTES]) {
    return read_pack_level(pack, level, record, engine::LEVEL_RECORD_BYTES) == engine::LEVEL_RECORD_BYTES;
}

enum LevelMatch { LEVEL_UNREADABLE = -1, LEVEL_OTHER = 0, LEVEL_SAME = 1 };

LevelMatch compare_level_at(const char* store, int level, const uint8_t record[engine::LEVEL_RECORD_BYTES]) {
    uint8_t stored[engine::LEVEL_RECORD_BYTES];
    const int got = read_archive_record(store, level_record_number(level), stored, sizeof stored);
    if (got < 0) return LEVEL_UNREADABLE;
    // The length is tested first: after a shorter read the rest of stored is uninitialised and
    // must not be compared.
    return got == engine::LEVEL_RECORD_BYTES && std::memcmp(stored, record, sizeof stored) == 0 ? LEVEL_SAME
                                                                                                 : LEVEL_OTHER;
}

// The number under which `store` holds the level `record`: `hint` when the
// level is there, else the first that holds it; 0 when none does, -1 when the
// store cannot be read (a guess could then store a level twice).
int find_level(const char* store, const uint8_t record[engine::LEVEL_RECORD_BYTES], int hint) {
    // Usually one read settles it, as in an imported pack, which is its own store. The shipped
    // pack's store fills in the order runs are saved: if level 7 was saved first it sits at number
    // 1, so hint 7 fails and the scan returns 1.
    const LevelMatch at_hint = compare_level_at(store, hint, record);
    if (at_hint != LEVEL_OTHER) return at_hint == LEVEL_SAME ? hint : -1;
    const int count = count_archive_levels(store);
    if (count < 0) return -1;
    for (int n = 1; n <= count; ++n) {
        if (n == hint) continue;
        const LevelMatch match = compare_level_at(store, n, record);
        if (match != LEVEL_OTHER) return match == LEVEL_SAME ? n : -1;
    }
    return 0;
}

// The archives that may hold the pack's best runs: its own store, and for the
// shipped pack also the player's levels, which began as a copy of it and
// kept its best runs before packs had stores of their own.
int pack_stores(const LevelPack& pack, const char* stores[MAX_STORES]) {
    int count = 0;
    stores[count++] = pack_bests_path(pack);
    // Static because the caller gets a pointer to it in stores; the next call for a shipped pack
    // fills it again. The first entry may point into pack itself, so pack must outlive the array.
    static char player_levels[files::PATH_CAPACITY];
    if (pack.kind == PACK_SHIPPED && files::user_file_path(files::ARCHIVE_FILE_NAME, player_levels)) {
        stores[count++] = player_levels;
    }
    return count;
}

bool has_suffix(const char* name, const char* suffix) {
    const size_t n = std::strlen(name);
    const size_t s = std::strlen(suffix);
    // Strictly longer, so a file named with nothing but the suffix is refused and an imported pack
    // keeps at least one character for its title.
    return n > s && std::strcmp(name + n - s, suffix) == 0;
}

int compare_packs(const void* a, const void* b) {
    return std::strcmp(static_cast<const LevelPack*>(a)->path, static_cast<const LevelPack*>(b)->path);
}

void add_imported_packs(PackCatalogue* catalogue) {
    char folder[files::PATH_CAPACITY];
    if (!files::user_file_path(PACKS_FOLDER_NAME, folder)) return;
    DIR* listing = opendir(folder);
    if (listing == nullptr) return;
    // Sorting starts here, which leaves the packs already in the catalogue in front. readdir gives
    // no fixed order, so without the sort the list could change between runs.
    const int first = catalogue->count;
    while (const dirent* entry = readdir(listing)) {
        if (entry->d_name[0] == '.' || !has_suffix(entry->d_name, PACK_FILE_SUFFIX)) continue;
        // Tested before describe_pack, which writes into the entry at count and would otherwise
        // run past the array.
        if (catalogue->count == MAX_PACKS) {
            files::error_log("more than %d level packs in %s; the rest are left out\n", MAX_PACKS, folder);
            break;
        }
        char path[files::PATH_CAPACITY];
        // snprintf returns the length the whole path needs; at or above the buffer size the path
        // was cut and would name another file.
        if (std::snprintf(path, sizeof path, "%s/%s", folder, entry->d_name) >= static_cast<int>(sizeof path)) continue;
        // A pack that is turned down leaves count alone, so the next one overwrites its
        // half-filled entry.
        if (describe_pack(PACK_IMPORTED, path, &catalogue->packs[catalogue->count])) ++catalogue->count;
    }
    closedir(listing);
    std::qsort(catalogue->packs + first, static_cast<size_t>(catalogue->count - first), sizeof(LevelPack),
               compare_packs);
}

// The imported pack's name when its notes give no title: its file name.
void title_from_file_name(const char* path, char title[NOTE_TEXT_CAPACITY]) {
    const char* slash = std::strrchr(path, '/');
    const char* name = slash != nullptr ? slash + 1 : path;
    const int length = static_cast<int>(std::strlen(name) - std::strlen(PACK_FILE_SUFFIX));
    set_note_text(title, name, length > 0 ? length : 0);
}

}  // namespace

uint64_t level_content_hash(const uint8_t record[engine::LEVEL_RECORD_BYTES]) {
    uint64_t hash = FNV64_BASIS;
    for (int i = 0; i < engine::LEVEL_RECORD_BYTES; ++i) {
        // XOR before multiply makes this FNV-1a; the other order gives different hashes. The
        // product wraps modulo 2^64, which is well defined for unsigned types.
        hash ^= record[i];
        hash *= FNV64_PRIME;
    }
    return hash;
}

// Counts from level 1 up to the first gap: with levels 1, 2 and 4 present the result is 2. A read
// error comes back as its negative code, so callers must test for it before using the result as a
// count.
int count_archive_levels(const char* path) {
    int count = 0;
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    while (count < MAX_PACK_LEVELS) {
        const int got = read_archive_record(path, level_record_number(count + 1), record, sizeof record);
        if (got < 0) return got;
        if (got != engine::LEVEL_RECORD_BYTES) break;
        ++count;
    }
    return count;
}

// On false the entry may be partly filled and must not be used.
bool describe_pack(PackKind kind, const char* path, LevelPack* pack) {
    *pack = LevelPack{};
    pack->kind = kind;
    std::snprintf(pack->path, sizeof pack->path, "%s", path);
    std::snprintf(pack->bests_path, sizeof pack->bests_path, "%s", path);
    // A shipped pack's best runs go to a file of the user's, so saving one does not rewrite the
    // shipped archive. Other packs keep theirs in their own file.
    if (kind == PACK_SHIPPED && !files::user_file_path(SHIPPED_BESTS_FILE_NAME, pack->bests_path)) return false;
    pack->level_count = count_archive_levels(path);
    if (pack->level_count < 0) {
        files::error_log("%s cannot be read; it is not offered as a level pack\n", path);
        return false;
    }
    if (pack->level_count == 0) {
        files::error_log("%s holds no levels; it is not offered as a level pack\n", path);
        return false;
    }
    static PackNotes notes;
    read_pack_notes(path, &notes);
    switch (kind) {
    case PACK_SHIPPED:
        std::snprintf(pack->title, sizeof pack->title, "%s", notes.title[0] ? notes.title : SHIPPED_TITLE);
        break;
    case PACK_PLAYER:
        // A copy of the shipped pack carries its title, but is the player's now.
        std::snprintf(pack->title, sizeof pack->title, "%s", PLAYER_TITLE);
        break;
    case PACK_IMPORTED:
        if (notes.title[0] != '\0') {
            std::snprintf(pack->title, sizeof pack->title, "%s", notes.title);
        } else {
            title_from_file_name(path, pack->title);
        }
        break;
    }
    return true;
}

void find_level_packs(PackCatalogue* catalogue) {
    catalogue->count = 0;
    char path[files::PATH_CAPACITY];
    // Place 0 is the user directory: the shipped pack is looked for from 1 on.
    for (int n = 1; files::candidate_path(files::ARCHIVE_FILE_NAME, n, path); ++n) {
        const int fd = files::open_regular_file(path);
        if (fd < 0) continue;
        close(fd);
        if (describe_pack(PACK_SHIPPED, path, &catalogue->packs[catalogue->count])) ++catalogue->count;
        // The first place with a file that opens ends the search, even when describe_pack has
        // turned that archive down; later places are not tried.
        break;
    }
    if (files::user_file_path(files::ARCHIVE_FILE_NAME, path) &&
        describe_pack(PACK_PLAYER, path, &catalogue->packs[catalogue->count])) {
        ++catalogue->count;
    }
    add_imported_packs(catalogue);
}

// A pack with an empty path stands for the game's own archive. The pointer may lead into pack, so
// it is good only as long as pack is.
const char* pack_levels_path(const LevelPack& pack) { return pack.path[0] != '\0' ? pack.path : archive_path(); }

const char* pack_bests_path(const LevelPack& pack) {
    return pack.bests_path[0] != '\0' ? pack.bests_path : archive_path();
}

// Compares the paths after that fallback, so an empty path equals the game's archive path written
// out. Kind and title play no part.
bool same_pack(const LevelPack& a, const LevelPack& b) {
    return std::strcmp(pack_levels_path(a), pack_levels_path(b)) == 0 && std::strcmp(pack_bests_path(a), pack_bests_path(b)) == 0;
}

int read_pack_level(const LevelPack& pack, int level, uint8_t* buffer, int capacity) {
    // Level 0 is the same for every pack and does not come from the pack's archive.
    if (level == 0) return read_level_record(0, buffer, capacity);
    if (level < 0) return READ_NO_RECORD;
    return read_archive_record(pack_levels_path(pack), level_record_number(level), buffer, capacity);
}

int count_pack_levels(const LevelPack& pack) { return count_archive_levels(pack_levels_path(pack)); }

// Returns the length placed in movie, or 0 when there is no run; read errors also become 0, so a
// caller cannot tell the two apart.
int read_pack_best_run(const LevelPack& pack, int level, uint8_t* movie, int capacity) {
    if (level == 0) return std::max(read_level_movie(0, movie, capacity), 0);
    // The player's levels keep each best beside its level, as the editor
    // numbers them.
    if (pack.kind == PACK_PLAYER) {
        return level < 1 ? 0 : std::max(read_archive_record(pack_levels_path(pack), movie_record_number(level), movie,
                                                            capacity), 0);
    }
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    // The level's own bytes are the search key, so without them no store can be searched. The
    // capacity test ensures that a run kept in movie still has its first BEST_RECORD_BYTES for the
    // score comparison below.
    if (level < 1 || capacity < BEST_RECORD_BYTES || !read_level(pack, level, record)) return 0;
    const char* stores[MAX_STORES];
    const int store_count = pack_stores(pack, stores);
    static uint8_t candidate[engine::MOVIE_BUFFER_BYTES];
    int best_length = 0;
    for (int s = 0; s < store_count; ++s) {
        const int at = find_level(stores[s], record, level);
        // Covers a store without this level and one that cannot be read, such as one not yet
        // created; the other store may still have a run.
        if (at <= 0) continue;
        const int got = read_archive_record(stores[s], movie_record_number(at), candidate, sizeof candidate);
        if (got < BEST_RECORD_BYTES) continue;
        // Only a higher score replaces the run found so far, so on a tie the pack's own store
        // wins: 500 against 500 keeps the first, 520 replaces it.
        if (best_length == 0 || engine::read_movie_header(candidate, got).score >
                                    engine::read_movie_header(movie, best_length).score) {
            best_length = got < capacity ? got : capacity;
            std::memcpy(movie, candidate, static_cast<size_t>(best_length));
        }
    }
    return best_length;
}

bool read_pack_best(const LevelPack& pack, int level, BestRecord* best) {
    *best = BestRecord{};
    // Must be a different buffer from candidate in read_pack_best_run, which copies from that one
    // into this.
    static uint8_t movie[engine::MOVIE_BUFFER_BYTES];
    const int length = read_pack_best_run(pack, level, movie, sizeof movie);
    if (length == 0) return false;
    const engine::MovieHeader header = engine::read_movie_header(movie, length);
    best->score = header.score;
    engine::copy_holder_name(best->holder, header);
    return true;
}

StoreResult store_pack_best_run(const LevelPack& pack, int level, const uint8_t* movie, int length) {
    if (pack.kind == PACK_PLAYER && std::strcmp(pack_levels_path(pack), archive_path()) == 0) {
        return store_best_run(level, movie, length);
    }
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    if (length < BEST_RECORD_BYTES || level < 1 || !read_level(pack, level, record)) return BEST_NOT_SAVED;
    // The shipped pack's best may be one the player's levels keep: a run that
    // does not beat it is no new best, wherever it would be stored.
    const int32_t score = engine::read_movie_header(movie, length).score;
    if (BestRecord kept; read_pack_best(pack, level, &kept) && score <= kept.score) {
        return score == kept.score ? BEST_EQUALLED : BEST_NOT_BETTER;
    }
    const char* store = pack_bests_path(pack);
    ArchiveLock lock;
    // Another copy of the game may have saved a run since the check above, so the store is
    // examined again under the lock. From here on each branch sets result instead of returning,
    // because the lock is released at the end.
    if (lock_archive_file(store, &lock) != WRITE_DONE) return BEST_NOT_SAVED;
    StoreResult result = BEST_NOT_BETTER;
    const int fd = files::open_regular_file(store);
    if (fd >= 0) close(fd);
    // Only a store that is truly absent is created. Any other failure to open is reported, as a
    // new archive would replace the file and the runs in it.
    if (fd == files::OPEN_MISSING) {
        const RecordWrite writes[] = {{level_record_number(1), record, engine::LEVEL_RECORD_BYTES},
                                      {movie_record_number(1), movie, length}};
        result = write_new_archive(store, writes, 2) == WRITE_DONE ? BEST_STORED : BEST_NOT_SAVED;
    } else if (fd < 0) {
        files::error_log("could not save a best run: %s %s\n", store, files::describe_open_failure(fd));
        result = BEST_NOT_SAVED;
    } else if (const int at = find_level(store, record, level); at < 0) {
        files::error_log("could not save a best run: %s cannot be read\n", store);
        result = BEST_NOT_SAVED;
    } else if (at != 0) {
        uint8_t stored[BEST_RECORD_BYTES];
        const int got = read_archive_record(store, movie_record_number(at), stored, sizeof stored);
        if (got < 0) {
            result = BEST_NOT_SAVED;
        } else if (got >= BEST_RECORD_BYTES && score == engine::read_movie_header(stored, got).score) {
            // With 300 stored, a score of 300 is equalled and 340 is written. 280 matches neither
            // branch and leaves result at BEST_NOT_BETTER. A missing or too short movie is
            // replaced whatever the score.
            result = BEST_EQUALLED;
        } else if (got < BEST_RECORD_BYTES || score > engine::read_movie_header(stored, got).score) {
            const RecordWrite write = {movie_record_number(at), movie, length};
            result = write_archive_records(store, lock, &write, 1) == WRITE_DONE ? BEST_STORED
                                                                                           : BEST_NOT_SAVED;
        }
    } else {
        // With three levels stored the slot is 4, so records 6 and 7 are written. One rewrite
        // carries both, so the level cannot be stored without its run. A failed count gives a slot
        // below 1 and a full store one above MAX_PACK_LEVELS; both are refused below.
        const int slot = count_archive_levels(store) + 1;
        const RecordWrite writes[] = {{level_record_number(slot), record, engine::LEVEL_RECORD_BYTES},
                                      {movie_record_number(slot), movie, length}};
        result = slot >= 1 && slot <= MAX_PACK_LEVELS &&
                         write_archive_records(store, lock, writes, 2) == WRITE_DONE
                     ? BEST_STORED
                     : BEST_NOT_SAVED;
    }
    unlock_archive(&lock);
    return result;
}

// With levels 1, 2 and 4 passed the answer is 3. When all are passed it is one more than the
// number of levels, and 1 when the pack is empty or cannot be read, so callers must check that the
// level exists.
int first_unsolved_pack_level(const LevelPack& pack) {
    PracticePasses passes;
    read_practice_passes(pack, &passes);
    const int count = count_pack_levels(pack);
    int level = 1;
    while (level <= count && pack_level_passed(pack, passes, level)) ++level;
    return level;
}

}  // namespace archive
