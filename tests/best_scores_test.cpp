/*
 * Checks how best scores and solved levels are read back from an archive written record by record.
 * The fixture starts without records; its helpers put the record of level n at index 2 * (n - 1)
 * and its best run at 2 * n - 1, so level 2 uses records 2 and 3. Two of the tests pass the first
 * unsolved level on to flow::select_level, then compare the level number and the decoded grid in
 * the shared state behind shown().
 */
#include "archive/best_scores.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/level_archive.h"
#include "flow/play.h"
#include "frame/shown_game.h"
#include "engine/play_grid.h"
#include "support/scratch_dir.h"
#include "support/shown.h"

using namespace test_support;

namespace {

class BestScoresTest : public testing::Test {
protected:
    void SetUp() override {
        // The length is given because the text holds zero bytes; without it the string would stop
        // after QRMX and the file would be 4 bytes long.
        write_file(path(), std::string("QRMX\0\0\0\0", 8));
        archive::set_archive_path(path().c_str());
    }

    std::string path() const { return dir.file("levels.qxl"); }

    // Level n: every cell holds code n, so the grid tells which was decoded.
    void add_level(int n) {
        // Multiplying by 17 puts n in both halves of the byte, one for each of two cells: level 3
        // gives 0x33. This works up to n = 15.
        const std::vector<uint8_t> record(engine::LEVEL_RECORD_BYTES, static_cast<uint8_t>(n * 17));
        ASSERT_EQ(0, archive::archive_write_record(2 * (n - 1), record.data(), static_cast<int>(record.size())));
    }
    void add_movie(int n, const std::vector<uint8_t>& bytes) {
        ASSERT_EQ(0, archive::archive_write_record(2 * n - 1, bytes.data(), static_cast<int>(bytes.size())));
    }
    void add_movie(int n) { add_movie(n, std::vector<uint8_t>(23, 1)); }

    static int decoded_code() { return shown().game.play_grid[engine::level_cell(0, 0)]; }

    ScratchDir dir;
};

TEST_F(BestScoresTest, ReadsScoreLittleEndianAndTheHolder) {
    add_level(1);
    add_level(2);
    add_level(3);
    // The lowest byte comes first: 0x3a + 0x30 * 256 + 0x01 * 65536 = 58 + 12288 + 65536 = 77882.
    std::vector<uint8_t> movie = {0x3a, 0x30, 0x01, 0x00};  // 77882
    for (char c : std::string("abcdefghijklmnop")) movie.push_back(static_cast<uint8_t>(c));
    movie.insert(movie.end(), {5, 10, 4});
    add_movie(1, movie);
    add_movie(2, {0x01});  // a record of one byte still counts

    archive::BestRecord best;
    ASSERT_TRUE(archive::read_best_record(1, &best));
    EXPECT_EQ(77882, best.score);
    EXPECT_STREQ("abcdefghijklmno", best.holder);  // 16 characters keep 15 and the end
    ASSERT_TRUE(archive::read_best_record(2, &best));
    EXPECT_EQ(1, best.score);
    EXPECT_STREQ("", best.holder);
    // Level 3 has no run, so the score that level 2 left in best must be cleared to 0 as well.
    EXPECT_FALSE(archive::read_best_record(3, &best));
    EXPECT_EQ(0, best.score);
    EXPECT_FALSE(archive::read_best_record(0, &best));
}

TEST_F(BestScoresTest, DamagedOrMissingArchiveReadsAsNoBest) {
    archive::BestRecord best;
    for (const std::string& content : {std::string("QR"), std::string("XXXX\0\0\0\1", 8)}) {
        write_file(path(), content);
        EXPECT_FALSE(archive::read_best_record(1, &best));
        EXPECT_EQ(0, best.score);
        EXPECT_FALSE(archive::level_solved(1));
    }
    archive::set_archive_path(dir.file("missing.qxl").c_str());
    EXPECT_FALSE(archive::read_best_record(1, &best));
}

TEST_F(BestScoresTest, FirstUnsolvedLevel) {
    struct Case {
        const char* name;
        int levels;             // levels 1..levels exist
        std::vector<int> solved;
        std::vector<int> gaps;  // level records written empty
        int expected;
    };
    const Case cases[] = {
        {"nothing solved", 4, {}, {}, 1},
        {"the first two solved", 4, {1, 2}, {}, 3},
        {"a level never passed before solved ones", 4, {1, 3, 4}, {}, 2},
        {"every level solved", 4, {1, 2, 3, 4}, {}, 1},
        {"a gap sends play to level 1", 4, {1, 2}, {3}, 1},
        {"no level 1 at all: the built-in level", 0, {}, {}, 0},
    };
    for (const Case& c : cases) {
        // Called again by hand so that the records of the previous case don't stay in the archive.
        SetUp();
        for (int n = 1; n <= c.levels; ++n) add_level(n);
        for (int n : c.gaps) ASSERT_EQ(0, archive::archive_write_record(2 * (n - 1), nullptr, 0));
        for (int n : c.solved) add_movie(n);
        // No case expects 9, so a call that left the level alone would fail.
        shown().level = 9;
        flow::select_level(shown(), archive::first_unsolved_level());
        EXPECT_EQ(c.expected, shown().level) << c.name;
        EXPECT_EQ(c.expected, decoded_code()) << c.name;
    }
}

TEST_F(BestScoresTest, SavingALevelInTheEditorMakesItUnsolved) {
    for (int n = 1; n <= 3; ++n) {
        add_level(n);
        add_movie(n);
    }
    flow::select_level(shown(), archive::first_unsolved_level());
    EXPECT_EQ(1, shown().level);  // all solved
    ASSERT_EQ(0, archive::archive_write_record(2 * 2 - 1, nullptr, 0));  // the editor deletes level 2's movie
    flow::select_level(shown(), archive::first_unsolved_level());
    EXPECT_EQ(2, shown().level);
    EXPECT_FALSE(archive::level_solved(2));
    // Record 3 was emptied, but level 3's run is record 5 and must still count.
    EXPECT_TRUE(archive::level_solved(3));
}

}  // namespace
