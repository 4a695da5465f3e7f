/*
 * Loads one run per level from a folder, level n going to runs[n - 1], so the array needs
 * level_count entries. A missing file is noted and skipped, while one that fails to read or holds
 * no more than a header ends the whole load. Once the levels are done, a pass over the folder
 * reports run names that fit no level; it prints notes and does not affect the result.
 */
#include "qxtool/run_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "files/data_dir.h"
#include "qxtool/options.h"

namespace qxtool {

namespace {

constexpr const char* RUN_SUFFIX = ".movie";

// The level a file name stands for, or 0 when it is not a run's name.
long level_of_name(const char* name) {
    const size_t length = std::strlen(name);
    const size_t suffix = std::strlen(RUN_SUFFIX);
    // A bare ".movie" has nothing before the suffix and is treated as no run's name.
    if (length <= suffix || std::strcmp(name + length - suffix, RUN_SUFFIX) != 0) return 0;
    char digits[16];
    // The buffer takes 15 characters and the null. -1 marks a name with the right suffix but no
    // valid level, which gets a note, unlike 0.
    if (length - suffix >= sizeof digits) return -1;
    std::memcpy(digits, name, length - suffix);
    digits[length - suffix] = '\0';
    long level = 0;
    return parse_int(digits, 1, 9999, &level) ? level : -1;
}

// Run files that belong to no level of the pack are left out, with a note.
void note_stray_runs(const char* dir, int level_count) {
    DIR* listing = opendir(dir);
    if (listing == nullptr) return;
    while (const dirent* entry = readdir(listing)) {
        const long level = level_of_name(entry->d_name);
        // With 40 levels, "41.movie" and "abc.movie" are noted, while "notes.txt" gives 0 and
        // passes silently.
        if (level < 0 || level > level_count) {
            std::fprintf(stderr, "qxtool pack: %s/%s belongs to no level of the pack; left out\n", dir, entry->d_name);
        }
    }
    closedir(listing);
}

}  // namespace

bool read_run_files(const char* dir, int level_count, RunFile* runs) {
    struct stat st;
    if (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "qxtool pack: cannot open the run folder %s\n", dir);
        return false;
    }
    for (int n = 1; n <= level_count; ++n) {
        RunFile& run = runs[n - 1];
        run.length = 0;
        char path[files::PATH_CAPACITY];
        // snprintf returns the length it wanted to write, so a result equal to the buffer size
        // already means a cut-off path.
        if (std::snprintf(path, sizeof path, "%s/%02d%s", dir, n, RUN_SUFFIX) >= static_cast<int>(sizeof path)) {
            std::fprintf(stderr, "qxtool pack: path too long: %s\n", dir);
            return false;
        }
        if (stat(path, &st) != 0) {
            std::fprintf(stderr, "qxtool pack: level %d has no run (%s)\n", n, path);
            continue;
        }
        run.length = read_small_file("pack", "run", path, run.bytes, sizeof run.bytes);
        // The entries of later levels are not filled in when the load stops here.
        if (run.length < 0) return false;
        if (run.length <= engine::MOVIE_FIRST_PAIR) {
            std::fprintf(stderr, "qxtool pack: %s is not a run: it holds no moves\n", path);
            return false;
        }
    }
    note_stray_runs(dir, level_count);
    return true;
}

}  // namespace qxtool
