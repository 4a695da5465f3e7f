// Two copies of the game saving into one archive at the same time: best runs
// on the same levels and editor saves, hundreds of each, while a third reads
// the archive over and over. Every save reported as done must be there at the
// end, the better of two competing runs must be the one kept, and the reader
// must never see a damaged archive.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/best_scores.h"
#include "archive/level_archive.h"
#include "archive/level_save.h"
#include "engine/play_grid.h"
#include "support/scratch_dir.h"

using namespace test_support;

namespace {

constexpr int SAVES_PER_PROCESS = 300;
constexpr int OWN_LEVEL[2] = {1, 2};     // the editor level each copy (1 and 2) saves alone
constexpr int SHARED_LEVEL = 3;           // an editor level both save
constexpr int BEST_LEVELS[] = {4, 5, 6};  // levels whose best runs both store
constexpr int UNTOUCHED_LEVEL = 7;        // nobody writes it; it must stay whole
constexpr int LEVELS = 7;
constexpr int MOVIE_BYTES = 51;
constexpr int MOVIE_FILL = 21;            // where the run's bytes begin, all derived from the score

enum SaveKind : uint8_t { EDITOR_SAVE, BEST_RUN };

// What one save reported, sent back to the test by the copy that made it.
struct SaveReport {
    uint8_t copy;
    SaveKind kind;
    uint8_t result;  // LevelSaveResult or StoreResult
    uint8_t level;
    uint32_t value;  // the iteration for an editor save, the score for a best run
};

std::vector<uint8_t> level_record(int copy, uint32_t iteration) {
    std::vector<uint8_t> record(engine::LEVEL_RECORD_BYTES, static_cast<uint8_t>(iteration * 7 + copy));
    record[0] = static_cast<uint8_t>(copy);
    record[1] = static_cast<uint8_t>(iteration);
    record[2] = static_cast<uint8_t>(iteration >> 8);
    return record;
}

std::vector<uint8_t> movie_record(int copy, uint32_t score) {
    std::vector<uint8_t> movie(MOVIE_BYTES, static_cast<uint8_t>(score % 251));
    for (int i = 0; i < 4; ++i) movie[i] = static_cast<uint8_t>(score >> (8 * i));
    std::snprintf(reinterpret_cast<char*>(movie.data() + 4), 16, "copy %d", copy);
    movie[20] = 0;  // the start cycle
    return movie;
}

// One copy of the game: editor saves and best runs in turn, each reported.
void run_copy(int copy, int report_fd) {
    uint32_t random = 12345u * static_cast<uint32_t>(copy);
    for (uint32_t i = 0; i < SAVES_PER_PROCESS; ++i) {
        random = random * 1103515245u + 12345u;
        SaveReport report{static_cast<uint8_t>(copy), EDITOR_SAVE, 0, 0, i};
        if (i % 2 == 0) {
            report.level = static_cast<uint8_t>(i % 4 == 0 ? OWN_LEVEL[copy - 1] : SHARED_LEVEL);
            report.result = archive::save_level_record(report.level, level_record(copy, i).data(), true);
        } else {
            report.kind = BEST_RUN;
            report.level = static_cast<uint8_t>(BEST_LEVELS[(random >> 8) % 3]);
            report.value = (random >> 12) % 100000;
            const std::vector<uint8_t> movie = movie_record(copy, report.value);
            report.result = archive::store_best_run(report.level, movie.data(), MOVIE_BYTES);
        }
        if (write(report_fd, &report, sizeof report) != sizeof report) _exit(2);
    }
}

int32_t score_of(const std::vector<uint8_t>& movie) {
    return static_cast<int32_t>(movie[0] | movie[1] << 8 | movie[2] << 16 | uint32_t{movie[3]} << 24);
}

// The record's bytes, or empty when it is missing; false when the archive
// cannot be read at all.
bool read_record(int record, std::vector<uint8_t>* bytes) {
    bytes->assign(5000, 0);
    const int got = archive::archive_read_record(record, bytes->data(), static_cast<int>(bytes->size()));
    if (got < 0) return false;
    bytes->resize(static_cast<size_t>(got));
    return true;
}

// Whether the archive as it is now holds only whole records of the kinds the
// copies write: what a damaged archive never does.
bool archive_whole() {
    std::vector<uint8_t> bytes;
    for (int level = 1; level <= LEVELS; ++level) {
        if (!read_record(2 * (level - 1), &bytes) || bytes.size() != engine::LEVEL_RECORD_BYTES) return false;
        const uint8_t fill = static_cast<uint8_t>((bytes[1] | bytes[2] << 8) * 7 + bytes[0]);
        for (size_t i = 3; i < bytes.size(); ++i) {
            if (bytes[i] != fill) return false;
        }
        if (!read_record(2 * level - 1, &bytes)) return false;
        const bool best_level = level >= BEST_LEVELS[0] && level <= BEST_LEVELS[2];
        if (!best_level && !bytes.empty()) return false;  // an editor save deletes its level's run
        if (bytes.empty()) continue;
        if (bytes.size() != MOVIE_BYTES) return false;
        for (int i = MOVIE_FILL; i < MOVIE_BYTES; ++i) {
            if (bytes[i] != score_of(bytes) % 251) return false;
        }
    }
    return true;
}

TEST(ConcurrentSaves, TwoCopiesOfTheGameLoseNothingAndAReaderNeverSeesDamage) {
    ScratchInstall install(memory_directory());
    std::filesystem::create_directory(install.dir().path() + "/.quarrimox");
    const std::string path = install.user_file("levels.qxl");
    std::vector<std::vector<uint8_t>> levels;
    std::vector<archive::RecordWrite> writes;
    for (int level = 1; level <= LEVELS; ++level) levels.push_back(level_record(0, static_cast<uint32_t>(level)));
    for (int level = 1; level <= LEVELS; ++level) writes.push_back({2 * (level - 1), levels[level - 1].data(), 180});
    ASSERT_EQ(archive::WRITE_DONE, archive::write_new_archive(path.c_str(), writes.data(), LEVELS));
    archive::set_archive_path(path.c_str());

    int reports[2];
    ASSERT_EQ(0, pipe(reports));
    pid_t copies[2];
    for (int c = 0; c < 2; ++c) {
        copies[c] = fork();
        ASSERT_GE(copies[c], 0);
        if (copies[c] == 0) {
            close(reports[0]);
            run_copy(c + 1, reports[1]);
            _exit(0);
        }
    }
    close(reports[1]);

    // The reader polls while the copies save; the reports wait in the pipe.
    int polls = 0;
    int damaged = 0;
    int running = 2;
    while (running > 0) {
        damaged += !archive_whole();
        polls += 1;
        for (pid_t& pid : copies) {
            int status = 0;
            if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                pid = 0;
                running -= 1;
            }
        }
    }
    std::vector<SaveReport> all(2 * SAVES_PER_PROCESS);
    const size_t wanted = all.size() * sizeof(SaveReport);
    char* into = reinterpret_cast<char*>(all.data());
    size_t got = 0;
    for (ssize_t n; got < wanted && (n = read(reports[0], into + got, wanted - got)) > 0;) got += static_cast<size_t>(n);
    close(reports[0]);
    ASSERT_EQ(wanted, got);
    std::printf("[ saves  ] %d polls of the archive while two copies saved %d times each; %d damaged\n", polls,
                SAVES_PER_PROCESS, damaged);
    EXPECT_EQ(0, damaged);
    EXPECT_GT(polls, 10);
    ASSERT_TRUE(archive_whole());

    // Editor saves: each copy's last save of its own level is there; the
    // shared level holds the last save of one of the two.
    std::vector<uint8_t> bytes;
    std::vector<std::vector<uint8_t>> last_shared;
    for (int copy = 1; copy <= 2; ++copy) {
        uint32_t last_own = UINT32_MAX;
        uint32_t last_on_shared = UINT32_MAX;
        for (const SaveReport& r : all) {
            if (r.copy != copy || r.kind != EDITOR_SAVE) continue;
            EXPECT_EQ(archive::LEVEL_SAVED, r.result) << "copy " << copy << " save " << r.value;
            if (r.result != archive::LEVEL_SAVED) continue;
            (r.level == SHARED_LEVEL ? last_on_shared : last_own) = r.value;
        }
        ASSERT_TRUE(read_record(2 * (OWN_LEVEL[copy - 1] - 1), &bytes));
        EXPECT_EQ(level_record(copy, last_own), bytes) << "copy " << copy;
        last_shared.push_back(level_record(copy, last_on_shared));
    }
    ASSERT_TRUE(read_record(2 * (SHARED_LEVEL - 1), &bytes));
    EXPECT_TRUE(bytes == last_shared[0] || bytes == last_shared[1]);
    ASSERT_TRUE(read_record(2 * (UNTOUCHED_LEVEL - 1), &bytes));
    EXPECT_EQ(levels[UNTOUCHED_LEVEL - 1], bytes);

    // Best runs: no store failed, the highest score offered was stored, and
    // it is the one kept, with its own run.
    for (int level : BEST_LEVELS) {
        uint32_t highest = 0;
        for (const SaveReport& r : all) {
            if (r.kind != BEST_RUN || r.level != level) continue;
            EXPECT_NE(archive::BEST_NOT_SAVED, r.result);
            if (r.value > highest) highest = r.value;
        }
        bool highest_stored = false;
        for (const SaveReport& r : all) {
            if (r.kind == BEST_RUN && r.level == level && r.value == highest) {
                highest_stored |= r.result == archive::BEST_STORED;
            }
        }
        EXPECT_TRUE(highest_stored) << "level " << level;
        ASSERT_TRUE(read_record(2 * level - 1, &bytes));
        ASSERT_EQ(static_cast<size_t>(MOVIE_BYTES), bytes.size());
        EXPECT_EQ(static_cast<int32_t>(highest), score_of(bytes)) << "level " << level;
    }
}

}  // namespace
