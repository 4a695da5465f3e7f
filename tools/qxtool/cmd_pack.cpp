// qxtool pack DIR [--runs RUNS] [--title T] -o FILE: builds a fresh level
// archive from the level texts in DIR, level n being the n-th "*.txt" file in
// name order; with --runs, each level's run from RUNS/NN.movie goes in as its
// best run (the demonstration archive). Each text's title comment names its
// level in the pack's notes, and --title names the pack.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "archive/level_archive.h"
#include "archive/level_text.h"
#include "archive/run_proof.h"
#include "archive/pack_notes.h"
#include "engine/level_record.h"
#include "files/data_dir.h"
#include "files/regular_file.h"
#include "archive/level_validation.h"
#include "qxtool/cmd_levels.h"
#include "qxtool/options.h"
#include "qxtool/run_files.h"

namespace qxtool {

namespace {

// Gathers everything an archive needs in memory, then hands it over in a single write. The sorted
// file names fix the numbering, and the same zero-based index then ties together a level's name,
// record, note and run. Reading, validation and the replay of runs all come before the write, and
// the first failure ends the command. The archive lookup at the end also serves other commands,
// which must call it before reading records.
constexpr int MAX_LEVELS = archive::MAX_RECORDS / 2;
constexpr int NAME_CAPACITY = 128;
constexpr int FOLDER_LIST_CAPACITY = 1024;

// The names lie in one block of fixed-size slots, so qsort can move whole slots and no name needs
// its own allocation.
struct LevelFiles {
    char names[MAX_LEVELS][NAME_CAPACITY];
    int count;
};

// The name must be longer than the suffix: a bare ".txt" does not count, and name + n - s never
// points before the start. For "01.txt" n is 6 and s is 4, so the comparison starts at index 2.
bool has_suffix(const char* name, const char* suffix) {
    const size_t n = std::strlen(name);
    const size_t s = std::strlen(suffix);
    return n > s && std::strcmp(name + n - s, suffix) == 0;
}

// Each element is the text itself, not a pointer to it, so the arguments are used directly. The
// order is by bytes: "10.txt" comes before "2.txt", and numbered files need leading zeros to keep
// their order.
int compare_names(const void* a, const void* b) {
    return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
}

bool list_level_files(const char* dir_path, LevelFiles* files) {
    DIR* dir = opendir(dir_path);
    if (dir == nullptr) {
        std::fprintf(stderr, "qxtool pack: cannot open directory %s\n", dir_path);
        return false;
    }
    files->count = 0;
    bool ok = true;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.' || !has_suffix(entry->d_name, ".txt")) continue;
        const size_t length = std::strlen(entry->d_name);
        // Both limits are tested before the copy. The terminator needs a byte too, so the longest
        // name that fits has 127.
        if (files->count == MAX_LEVELS || length >= NAME_CAPACITY) {
            std::fprintf(stderr, "qxtool pack: too many level files, or a name too long, in %s\n", dir_path);
            ok = false;
            break;
        }
        std::memcpy(files->names[files->count++], entry->d_name, length + 1);
    }
    closedir(dir);
    // readdir gives names in no fixed order; without this sort the level numbers could differ from
    // one machine to the next.
    std::qsort(files->names, static_cast<size_t>(files->count), NAME_CAPACITY, compare_names);
    return ok;
}

// A run goes into the archive only when it passes its level with the score it
// stores: verify would refuse anything else later.
bool runs_keep_their_scores(const uint8_t (*records)[engine::LEVEL_RECORD_BYTES], const RunFile* runs, int count) {
    for (int n = 0; n < count; ++n) {
        // A length of 0 means the level has no run, which is allowed; run_pack makes the same test
        // before it queues a run.
        if (runs[n].length == 0) continue;
        const archive::RunProof proof = archive::prove_run(records[n], runs[n].bytes, runs[n].length);
        if (archive::run_proven(proof)) continue;
        std::fprintf(stderr,
                     "qxtool pack: the run of level %d stores a best of %d, but replayed it %s after %ld ticks with "
                     "%d; solve the level again or remove the run\n",
                     n + 1, proof.claimed, proof.passed ? "passes" : "does not pass", proof.ticks, proof.final_score);
        return false;
    }
    return true;
}

}  // namespace

int run_pack(int argc, char** argv) {
    const char* dir = nullptr;
    const char* out = nullptr;
    const char* runs_dir = nullptr;
    const char* title = nullptr;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs_dir = argv[++i];
        } else if (std::strcmp(argv[i], "--title") == 0 && i + 1 < argc) {
            title = argv[++i];
        } else if (dir == nullptr && argv[i][0] != '-') {
            dir = argv[i];
        } else {
            // A second folder, an unknown option or an option without its value clears dir, so the
            // check after the loop prints the usage even if a good folder came earlier.
            dir = nullptr;
            break;
        }
    }
    if (dir == nullptr || out == nullptr) {
        std::fprintf(stderr, "usage: qxtool pack DIR [--runs RUNS] [--title T] -o FILE\n");
        return 2;
    }

    if (!output_allowed("pack", out)) return 1;
    static LevelFiles files;
    if (!list_level_files(dir, &files)) return 1;
    if (files.count == 0) {
        std::fprintf(stderr, "qxtool pack: no level texts (*.txt) in %s\n", dir);
        return 1;
    }

    // Every level is read and checked before the archive is touched.
    static uint8_t records[MAX_LEVELS][engine::LEVEL_RECORD_BYTES];
    static archive::PackNotes notes;
    if (title != nullptr) archive::set_note_text(notes.title, title, static_cast<int>(std::strlen(title)));
    for (int n = 0; n < files.count; ++n) {
        char path[files::PATH_CAPACITY];
        char error[archive::LEVEL_TEXT_ERROR_CAPACITY];
        // snprintf returns the length the whole path needs, without the terminator, so a result
        // equal to the buffer size already means it was cut short.
        if (std::snprintf(path, sizeof path, "%s/%s", dir, files.names[n]) >= static_cast<int>(sizeof path)) {
            std::fprintf(stderr, "qxtool pack: path too long: %s/%s\n", dir, files.names[n]);
            return 1;
        }
        char name[archive::LEVEL_TEXT_ERROR_CAPACITY];
        if (!archive::read_level_file(path, records[n], error, name, sizeof name)) {
            std::fprintf(stderr, "qxtool pack: %s: %s\n", path, error);
            return 1;
        }
        engine::LevelCodes codes;
        engine::unpack_level_codes(records[n], codes);
        // validate_level works on the unpacked codes and returns null for a level it accepts,
        // otherwise the reason, which is printed with the file's path.
        if (const char* broken = archive::validate_level(codes)) {
            std::fprintf(stderr, "qxtool pack: %s: %s\n", path, broken);
            return 1;
        }
        archive::set_note_text(notes.level_names[n], name, static_cast<int>(std::strlen(name)));
    }
    static uint8_t trailer[archive::TRAILER_CAPACITY];
    // The notes are formatted only after the loop, once every level name has been set.
    const int trailer_length = archive::format_pack_notes(notes, trailer);
    static RunFile runs[MAX_LEVELS];
    if (runs_dir != nullptr && !read_run_files(runs_dir, files.count, runs)) return 1;
    if (runs_dir != nullptr && !runs_keep_their_scores(records, runs, files.count)) return 1;

    // The whole archive is built beside the old one and takes its place only
    // once complete: a failure leaves the old archive as it was.
    static archive::RecordWrite writes[2 * MAX_LEVELS];
    int count = 0;
    for (int n = 0; n < files.count; ++n) {
        // Level records take the even numbers and best runs the odd ones: the third level, n = 2,
        // goes to 4 and its run to 5, where run_list looks for them. A level without a run adds no
        // odd entry, so count can be less than twice the number of levels.
        writes[count++] = {2 * n, records[n], engine::LEVEL_RECORD_BYTES};
        if (runs_dir != nullptr && runs[n].length > 0) writes[count++] = {2 * n + 1, runs[n].bytes, runs[n].length};
    }
    const int result = archive::write_new_archive(out, writes, count, trailer, trailer_length);
    if (result != archive::WRITE_DONE) {
        std::fprintf(stderr, "qxtool pack: could not write %s: %s\n", out, archive::describe_write_result(result));
        return 1;
    }
    std::printf("packed %d levels into %s\n", files.count, out);
    return 0;
}

// path_out must hold PATH_CAPACITY bytes. A path given by the user is checked only for length, so
// a file that does not exist shows up when the caller reads it. Otherwise the candidates are tried
// from 0 upwards until one opens or candidate_path has no more.
bool choose_archive(const char* given, char* path_out) {
    bool found = false;
    if (given != nullptr) {
        found = std::snprintf(path_out, files::PATH_CAPACITY, "%s", given) < files::PATH_CAPACITY;
    } else {
        for (int n = 0; !found && files::candidate_path(files::ARCHIVE_FILE_NAME, n, path_out); ++n) {
            const int fd = files::open_regular_file(path_out);
            if (fd >= 0) {
                // The file was opened only to learn that it can be; the descriptor is closed at
                // once and just the path is kept.
                close(fd);
                found = true;
            }
        }
    }
    if (!found) return false;
    // Reached only on success, so a failed search leaves the archive path set earlier unchanged.
    archive::set_archive_path(path_out);
    return true;
}

void report_no_archive(const char* command) {
    char folders[FOLDER_LIST_CAPACITY];
    files::describe_data_folders(folders, sizeof folders);
    std::fprintf(stderr, "qxtool %s: no level archive %s in %s; name one with --archive, or build the game's data\n",
                 command, files::ARCHIVE_FILE_NAME, folders);
}

}  // namespace qxtool
