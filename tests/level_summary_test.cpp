/*
 * Drives the summary shown after a passed level with a hand-filled game and checks both what it
 * draws and what it stores. SetUp makes an archive without records and a short recorded run,
 * pass() puts in one level's figures and shows its summary, and the tests read back screen rows as
 * text and the run's record from the archive. The archive path and the player's name are global,
 * so SetUp sets them again before each test.
 */
#include "flow/level_summary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "archive/best_scores.h"
#include "archive/level_archive.h"
#include "archive/player_name.h"
#include "frame/shown_game.h"
#include "engine/movie.h"
#include "support/fault_injection.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"
#include "frame/shown_game.h"

using namespace test_support;

namespace {

constexpr int COLUMNS = 80;

// The whole row is compared, so stray text beside the line fails too. x is in pixels, 8 to a cell:
// 240 is column 30. A newline takes a cell but shows as a blank, so the final score, with a
// newline in front, starts at x 232 and its F still stands in column 30.
std::string row(const std::string& text, int x) {
    std::string cells(COLUMNS, '_');
    for (size_t i = 0; i < text.size(); ++i) cells[x / 8 + i] = text[i] == '\n' ? '_' : text[i];
    return cells;
}

class LevelSummaryTest : public testing::Test {
protected:
    void SetUp() override {
        install_test_font();
        write_file(dir.file("levels.qxl"), std::string("QRMX\0\0\0\0", 8));
        archive::set_archive_path(dir.file("levels.qxl").c_str());
        std::memset(archive::player_name, 0, sizeof archive::player_name);
        std::strcpy(archive::player_name, "ann");
        // Lies past the end of "ann", so a stored record shows whether the whole 16-byte field was
        // copied or just the text.
        archive::player_name[10] = 'x';  // left behind by an older, longer name
        // A recorded run of three pairs, the last one still being counted.
        std::memset(played.movie.bytes, 0, sizeof played.movie.bytes);
        const uint8_t pairs[] = {7, 4, 9, 1, 3, 3};
        std::memcpy(played.movie.bytes + engine::MOVIE_FIRST_PAIR, pairs, sizeof pairs);
        played.movie.bytes[engine::MOVIE_CYCLE_OFFSET] = 5;
        // The cursor stands on the last pair, {3, 3}, which must still go into the stored run.
        played.game.movie_cursor = engine::MOVIE_FIRST_PAIR + 4;
    }

    // The summary of a level passed with these figures.
    flow::Summary pass(int level, int32_t score, int bonus, int32_t best, uint8_t penalties) {
        played.level = level;
        played.game.score = score;
        played.game.bonus = bonus;
        played.game.best_score = best;
        played.game.penalty_flags = penalties;
        return flow::show_level_summary(played);
    }

    std::string screen_row(int y) { return screen_text(0, y, COLUMNS); }

    std::string movie_record() {
        uint8_t bytes[engine::MOVIE_BUFFER_BYTES];
        const int got = archive::archive_read_record(2 * played.level - 1, bytes, sizeof bytes);
        return got > 0 ? std::string(reinterpret_cast<char*>(bytes), got) : std::string();
    }

    ScratchDir dir;
    frame::ShownGame played{};
};

TEST_F(LevelSummaryTest, BonusLinesFollowThePenalties) {
    struct Case {
        uint8_t penalties;
        const char* bonus_line;  // null: none, and the lines below move up
        int32_t final_score;
    };
    // A time bonus of 42 counts 4200. The two other bonuses exclude each other: without trapping
    // it is 20000, giving 36545 in the first case, and 10000 counts when enemies were trapped but
    // not killed.
    const Case cases[] = {
        {0, "NO TRAPPING    20000\n", 12345 + 4200 + 20000},
        {engine::KILLED_ENEMY, "NO TRAPPING    20000\n", 12345 + 4200 + 20000},  // trapping is what counts
        {engine::TRAPPED_ENEMY, "NO KILLING     10000\n", 12345 + 4200 + 10000},
        {engine::TRAPPED_ENEMY | engine::KILLED_ENEMY, nullptr, 12345 + 4200},
    };
    for (const Case& c : cases) {
        const flow::Summary summary = pass(3, 12345, 42, 999999, c.penalties);  // a best out of reach: nothing stored
        EXPECT_EQ(c.final_score, engine::final_score(played.game));  // as the solver and qxtool count it
        EXPECT_FALSE(summary.new_best);
        EXPECT_EQ(c.final_score, summary.final_score);
        EXPECT_EQ(12345, played.game.score) << "the caller takes the final score";
        EXPECT_EQ(row("YOU PASSED THE LEVEL!", 240), screen_row(150));
        EXPECT_EQ(row("CRYSTALS       12345\n", 240), screen_row(166));
        EXPECT_EQ(row("TIME BONUS     04200\n", 240), screen_row(182));
        // Lines are 16 pixels apart. Without a bonus line the dashes move up from 214 to 198, and
        // the message 48 below them from 262 to 246, which is why the other tests look for it at
        // one place or the other.
        const int dashes = c.bonus_line ? 214 : 198;
        if (c.bonus_line) {
            EXPECT_EQ(row(c.bonus_line, 240), screen_row(198));
        }
        EXPECT_EQ(row("-----------", 280), screen_row(dashes));
        char final_line[40];
        std::snprintf(final_line, sizeof final_line, "\nFINAL SCORE    %05d\n", c.final_score);
        EXPECT_EQ(row(final_line, 232), screen_row(dashes + 16));
        EXPECT_EQ(row("", 0), screen_row(dashes + 48));
        EXPECT_EQ(row("", 0), screen_row(278));
        EXPECT_TRUE(movie_record().empty());
    }
}

TEST_F(LevelSummaryTest, OnlyAStrictlyHigherScoreIsStored) {
    constexpr uint8_t BOTH = engine::TRAPPED_ENEMY | engine::KILLED_ENEMY;
    EXPECT_FALSE(pass(2, 5000, 0, 5000, BOTH).new_best);
    EXPECT_EQ(row("", 0), screen_row(246));
    EXPECT_TRUE(movie_record().empty());

    EXPECT_TRUE(pass(2, 5001, 0, 5000, BOTH).new_best);
    EXPECT_EQ(row("YOU JUST GOT THE HIGH SCORE FOR LEVEL 0002!!!", 144), screen_row(246));
    std::string expected("\x89\x13\0\0", 4);  // 5001, least significant byte first
    expected += std::string(archive::player_name, 16);  // the whole field
    expected += std::string("\x05\x07\x04\x09\x01\x03\x03", 7);
    EXPECT_EQ(expected, movie_record());
}

TEST_F(LevelSummaryTest, ANewBestOnTheBuiltInLevelIsShownButNotStored) {
    // 50000 + 1000 + 20000 gives 71000, above 43450, so the summary announces a best. The level
    // has no run record, as 2 * 0 - 1 is -1, and the archive must keep its eight bytes.
    EXPECT_TRUE(pass(0, 50000, 10, 43450, 0).new_best);
    EXPECT_EQ(row("YOU JUST GOT THE HIGH SCORE FOR LEVEL 0000!!!", 144), screen_row(262));
    EXPECT_EQ(archive::BEST_NOT_SAVED, flow::store_new_best(played, 71000));
    EXPECT_EQ(std::string("QRMX\0\0\0\0", 8), read_file(dir.file("levels.qxl")));
}

TEST_F(LevelSummaryTest, AFailedWriteIsShownInsteadOfTheHighScore) {
    {
        // The fault lasts only for this block, so the reads below run without it.
        FaultInjection full_disk(Fault::FULL_DISK, 0);
        EXPECT_FALSE(pass(1, 100, 0, 0, 3).new_best);
    }
    EXPECT_EQ(row("YOUR HIGH SCORE COULD NOT BE SAVED!!!", 176), screen_row(246));
    EXPECT_TRUE(movie_record().empty());
}

// This run began when the best was 0; another copy of the game has since
// stored 900. A run of 800 is beaten by it, one of 900 only equals it.
TEST_F(LevelSummaryTest, ABestStoredMeanwhileByAnotherGameIsKeptAndDescribedTruly) {
    struct Case {
        int32_t score;
        const char* text;
        int x;
    };
    const Case cases[] = {
        {800, "A BETTER SCORE WAS SAVED MEANWHILE", 184},
        {900, "THE SAME SCORE WAS SAVED MEANWHILE", 184},
    };
    std::string theirs("\x84\x03\0\0theirs", 10);
    theirs += std::string(30, '\0');
    for (const Case& c : cases) {
        ASSERT_EQ(archive::WRITE_DONE, archive::archive_write_record(1, reinterpret_cast<const uint8_t*>(theirs.data()),
                                                                     static_cast<int>(theirs.size())));
        // The game passes 0 as the best it knows, so both scores look new until the archive's 900
        // is met. The record is written again for each case and must come out unchanged.
        EXPECT_FALSE(pass(1, c.score, 0, 0, 3).new_best) << c.score;
        EXPECT_EQ(row(c.text, c.x), screen_row(246)) << c.score;
        EXPECT_EQ(theirs, movie_record());
    }
}

}  // namespace
