// Any byte string as a shared file taken in by an import, into a user
// directory that holds one level with its best run. Whatever the import says,
// nothing of the player's is lost and no temporary file is left: a refused
// or failed import changes nothing; an added pack holds only levels that keep
// the rules and runs that replay to their scores; a merged level leaves the
// levels already there as they were.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archive/level_archive.h"
#include "archive/level_packs.h"
#include "archive/level_validation.h"
#include "archive/pack_import.h"
#include "archive/run_proof.h"
#include "engine/level.h"
#include "engine/level_record.h"
#include "engine/movie.h"
#include "fuzz_directory.h"

namespace {

constexpr int RECORD_CAPACITY = engine::MOVIE_BUFFER_BYTES + 1;

std::string user_dir;
std::string packs_dir;
std::string player_levels;
std::string incoming;
std::string player_before;

std::string read_whole(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
        std::fclose(f);
    }
    return text;
}

void write_whole(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
}

void remove_user_dir() {
    if (DIR* dir = opendir(packs_dir.c_str())) {
        while (const dirent* entry = readdir(dir)) unlink((packs_dir + "/" + entry->d_name).c_str());
        closedir(dir);
    }
    rmdir(packs_dir.c_str());
    if (DIR* dir = opendir(user_dir.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string path = user_dir + "/" + entry->d_name;
            if (unlink(path.c_str()) != 0) rmdir(path.c_str());
        }
        closedir(dir);
    }
    rmdir(user_dir.c_str());
}

void set_up() {
    const std::string home = fuzz_directory();
    setenv("QUARRIMOX_DIR", home.c_str(), 1);
    user_dir = home + "/.quarrimox";
    packs_dir = user_dir + "/packs";
    player_levels = user_dir + "/levels.qxl";
    incoming = home + "/incoming.qxl";
    if (mkdir(user_dir.c_str(), 0700) != 0 || mkdir((user_dir + "/ERROR.LOG").c_str(), 0700) != 0) std::abort();
    std::atexit(remove_user_dir);
    const archive::RecordWrite level_zero[] = {
        {0, engine::builtin_level_record.data(), engine::LEVEL_RECORD_BYTES},
        {1, engine::builtin_movie_record, engine::BUILTIN_MOVIE_BYTES},
    };
    if (archive::write_new_archive(player_levels.c_str(), level_zero, 2) != archive::WRITE_DONE) std::abort();
    player_before = read_whole(player_levels);
}

bool temporary_files_left(const std::string& dir) {
    DIR* listing = opendir(dir.c_str());
    if (listing == nullptr) return false;
    bool found = false;
    while (const dirent* entry = readdir(listing)) found |= std::strstr(entry->d_name, ".tmp-") != nullptr;
    closedir(listing);
    return found;
}

// The one pack the import added (its path), or "" when the folder is empty.
std::string added_pack() {
    std::string found;
    if (DIR* dir = opendir(packs_dir.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            if (!found.empty()) std::abort();  // one import, one pack
            found = packs_dir + "/" + entry->d_name;
        }
        closedir(dir);
    }
    return found;
}

void check_pack(const std::string& path) {
    const int levels = archive::count_archive_levels(path.c_str());
    if (levels < 2) std::abort();  // a single level is merged, never a pack
    static uint8_t level[RECORD_CAPACITY];
    static uint8_t run[RECORD_CAPACITY];
    for (int n = 1; n <= levels; ++n) {
        if (archive::read_archive_record(path.c_str(), 2 * (n - 1), level, RECORD_CAPACITY) !=
            engine::LEVEL_RECORD_BYTES) {
            std::abort();
        }
        engine::LevelCodes codes;
        engine::unpack_level_codes(level, codes);
        if (archive::validate_level(codes) != nullptr) std::abort();
        const int length = archive::read_archive_record(path.c_str(), 2 * n - 1, run, RECORD_CAPACITY);
        if (length > 0 && !archive::run_proven(archive::prove_run(level, run, length))) std::abort();
    }
    unlink(path.c_str());
}

// Level 1 and its run stay; at most a level with its run was added after it.
void check_player_levels() {
    static uint8_t record[RECORD_CAPACITY];
    if (archive::read_archive_record(player_levels.c_str(), 0, record, RECORD_CAPACITY) != engine::LEVEL_RECORD_BYTES ||
        std::memcmp(record, engine::builtin_level_record.data(), engine::LEVEL_RECORD_BYTES) != 0 ||
        archive::read_archive_record(player_levels.c_str(), 1, record, RECORD_CAPACITY) !=
            engine::BUILTIN_MOVIE_BYTES ||
        archive::count_archive_levels(player_levels.c_str()) > 2) {
        std::abort();
    }
    write_whole(player_levels, reinterpret_cast<const uint8_t*>(player_before.data()), player_before.size());
}

void say_nothing(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (user_dir.empty()) set_up();
    write_whole(incoming, data, size);
    const archive::ImportResult result = archive::import_level_file(incoming.c_str(), say_nothing);
    if (temporary_files_left(user_dir) || temporary_files_left(packs_dir)) std::abort();
    const std::string pack = added_pack();
    if ((result == archive::IMPORT_PACK_ADDED) != !pack.empty()) std::abort();
    switch (result) {
    case archive::IMPORT_PACK_ADDED:
        check_pack(pack);
        [[fallthrough]];
    case archive::IMPORT_REFUSED:
    case archive::IMPORT_NOT_SAVED:
    case archive::IMPORT_NOTHING_NEW:
        if (read_whole(player_levels) != player_before) std::abort();
        break;
    case archive::IMPORT_LEVEL_ADDED:
    case archive::IMPORT_RUN_MERGED:
        check_player_levels();
        break;
    }
    return 0;
}
