// Any byte string as a level archive, through every path that reads one:
// records at full length and as best scores, the first unsolved level, the
// replay of a level's movie; then a rewrite of one record, which must leave
// every other record reading exactly as before, or fail and leave the file
// as it was.
//
// Input: two bytes choosing the rewrite (record number, length of the new
// record), then the archive file.
#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "archive/best_scores.h"
#include "archive/level_archive.h"
#include "archive/level_records.h"
#include "engine/game.h"
#include "engine/game_tick.h"
#include "engine/level.h"
#include "engine/movie.h"
#include "engine/tick_report.h"
#include "files/data_dir.h"
#include "fuzz_directory.h"

namespace {

constexpr int RECORD_CAPACITY = 5000;  // more than any record the game writes
constexpr int REPLAY_FRAMES = 50;  // enough for any recorded action to reach the hero
constexpr int LEVEL_COUNT = archive::MAX_RECORDS / 2;

struct RecordRead {
    int result;
    uint8_t bytes[RECORD_CAPACITY];
};

RecordRead before[archive::MAX_RECORDS];
RecordRead after;
char archive_file[files::PATH_CAPACITY];

void set_up() {
    std::snprintf(archive_file, sizeof archive_file, "%s/levels.qxl", fuzz_directory());
}

void write_whole_file(const uint8_t* data, size_t size) {
    FILE* f = std::fopen(archive_file, "wb");
    if (f == nullptr || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
}

bool file_equals(const uint8_t* data, size_t size) {
    FILE* f = std::fopen(archive_file, "rb");
    if (f == nullptr) return false;
    bool same = true;
    for (size_t i = 0; i <= size && same; ++i) {
        const int c = std::fgetc(f);
        same = i == size ? c == EOF : c == data[i];
    }
    std::fclose(f);
    return same;
}

bool temporary_files_left() {
    DIR* dir = opendir(fuzz_directory());
    bool found = false;
    while (const dirent* entry = readdir(dir)) found |= std::strstr(entry->d_name, ".tmp-") != nullptr;
    closedir(dir);
    return found;
}

void read_record(int record, RecordRead* read) {
    read->result = archive::archive_read_record(record, read->bytes, RECORD_CAPACITY);
    if (read->result < archive::READ_BAD_MAGIC || read->result > RECORD_CAPACITY) std::abort();
}

bool same_read(const RecordRead& a, const RecordRead& b) {
    return a.result == b.result && (a.result <= 0 || std::memcmp(a.bytes, b.bytes, static_cast<size_t>(a.result)) == 0);
}

// Best scores agree with the movie records they come from.
void check_best_scores(int records) {
    for (int level = 1; 2 * level - 1 < records; ++level) {
        archive::BestRecord best;
        const bool solved = archive::read_best_record(level, &best);
        const RecordRead& movie = before[2 * level - 1];
        if (solved != (movie.result > 0)) std::abort();
        if (movie.result >= 4 && std::memcmp(&best.score, movie.bytes, 4) != 0) std::abort();  // little-endian host
        if (best.holder[archive::BEST_HOLDER_BYTES - 1] != '\0') std::abort();
    }
}

// The first unsolved level, or level 1 when it cannot be read, as play
// starts them, with its movie replayed.
void replay_first_unsolved_level() {
    static engine::Game game;
    static engine::Movie movie;
    static engine::TickReport report;
    int level = archive::first_unsolved_level();
    if (level < 1 || level > LEVEL_COUNT + 1) std::abort();
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    for (int attempt = 0;; ++attempt) {
        if (engine::unpack_level_record(game, record, archive::read_level_record(level, record, sizeof record))) break;
        if (attempt == 1) return;
        level = 1;
    }
    engine::load_movie(movie, movie.bytes, archive::read_level_movie(level, movie.bytes, sizeof movie.bytes));
    engine::prepare_level(game, movie, false, 0);
    for (int frame = 0; frame < REPLAY_FRAMES && game.level_passed == 0 && game.hero_died == 0 &&
                        !engine::movie_exhausted(game, movie);
         ++frame) {
        engine::step_game(game, engine::next_movie_action(game, movie), report);
    }
    // The rest of the recorded actions, without playing them.
    while (!engine::movie_exhausted(game, movie)) engine::next_movie_action(game, movie);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    if (archive_file[0] == '\0') set_up();
    const int record = data[0] | (data[1] & 1) << 8;
    const int length = data[1] >> 1;
    const uint8_t* file = data + 2;
    const size_t file_size = size - 2;
    write_whole_file(file, file_size);
    archive::set_archive_path(archive_file);

    // Entries the file does not hold read as missing, and make a rewrite fail:
    // they need no reading.
    int records = 0;
    if (file_size >= 8) {
        const uint32_t count = uint32_t{file[4]} << 24 | file[5] << 16 | file[6] << 8 | file[7];
        const size_t entries = (file_size - 8) / 8;
        records = static_cast<int>(std::min<size_t>({count, entries, archive::MAX_RECORDS}));
    }
    for (int k = 0; k < records; ++k) read_record(k, &before[k]);
    check_best_scores(records);
    replay_first_unsolved_level();

    uint8_t payload[128];
    for (int i = 0; i < length; ++i) payload[i] = static_cast<uint8_t>(record + 7 * i);
    const int result = archive::archive_write_record(record, payload, length);
    if (temporary_files_left()) std::abort();
    if (result != archive::WRITE_DONE) {
        if (!file_equals(file, file_size)) std::abort();  // a failed write changes nothing
        return 0;
    }
    for (int k = 0; k < records; ++k) {
        if (k == record) continue;
        read_record(k, &after);
        if (!same_read(before[k], after)) std::abort();
    }
    read_record(record, &after);
    if (after.result != length || std::memcmp(after.bytes, payload, static_cast<size_t>(length)) != 0) std::abort();
    return 0;
}
