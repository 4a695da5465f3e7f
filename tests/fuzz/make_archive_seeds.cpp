// Writes the archive fuzzer's seed corpus: archives as the game writes them,
// made by the archive writer itself, each behind the two bytes that choose
// the rewrite the fuzzer tries.
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "archive/level_archive.h"
#include "engine/level.h"
#include "engine/movie.h"

namespace {

struct Seed {
    const char* name;
    uint8_t rewrite[2];  // record number (low bits), then length * 2 + the record's top bit
    std::vector<archive::RecordWrite> records;
};

// Builds the archive in a scratch file in dir, then copies it behind the two rewrite bytes into
// the seed file. The scratch file is removed whether or not the copy succeeds.
bool write_seed(const std::string& dir, const Seed& seed) {
    const std::string archive_path = dir + "/.building.qxl";
    if (archive::write_new_archive(archive_path.c_str(), seed.records.data(), static_cast<int>(seed.records.size())) !=
        archive::WRITE_DONE) {
        return false;
    }
    std::FILE* in = std::fopen(archive_path.c_str(), "rb");
    std::FILE* out = std::fopen((dir + "/" + seed.name).c_str(), "wb");
    bool written = in != nullptr && out != nullptr && std::fwrite(seed.rewrite, 1, 2, out) == 2;
    // c is an int so that a byte of 0xFF stays distinct from EOF; the copy stops at the first
    // failed write.
    for (int c; written && in != nullptr && (c = std::fgetc(in)) != EOF;) written = std::fputc(c, out) != EOF;
    if (in != nullptr) std::fclose(in);
    // The close comes before the test of written, so it happens after a failed copy too; buffered
    // bytes may fail to reach the disk only here.
    if (out != nullptr) written = std::fclose(out) == 0 && written;
    std::remove(archive_path.c_str());
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_archive_seeds DIR\n");
        return 2;
    }
    const uint8_t* level = engine::builtin_level_record.data();
    const uint8_t* movie = engine::builtin_movie_record;
    const int level_bytes = engine::LEVEL_RECORD_BYTES;
    const int movie_bytes = engine::BUILTIN_MOVIE_BYTES;
    // Even record numbers hold levels and odd ones movies. In last_record.qxl, 255 with the low
    // bit of 2 * 9 + 1 selects record 255 + 256 = 511, and the remaining bits give a length of 9.
    const Seed seeds[] = {
        {"empty.qxl", {0, 2 * 20}, {}},
        {"one_level.qxl", {1, 2 * 30}, {{0, level, level_bytes}}},
        {"solved_level.qxl", {0, 2 * 50}, {{0, level, level_bytes}, {1, movie, movie_bytes}}},
        {"three_levels.qxl", {3, 2 * 21}, {{0, level, level_bytes}, {1, movie, movie_bytes}, {2, level, level_bytes},
                                           {4, level, level_bytes}, {5, movie, 20}}},
        {"gap.qxl", {2, 2 * 0}, {{0, level, level_bytes}, {3, movie, movie_bytes}, {6, level, level_bytes}}},
        {"last_record.qxl", {255, 2 * 9 + 1}, {{511, movie, movie_bytes}, {0, level, level_bytes}}},
    };
    int failures = 0;
    // A failed seed is counted and the others are still written.
    for (const Seed& seed : seeds) failures += !write_seed(argv[1], seed);
    return failures == 0 ? 0 : 1;
}
