/*
 * Checks the movie format in which a run is recorded and replayed: a 21-byte header with score,
 * holder name and starting cycle, then pairs of a count and an action. start_movie opens a loaded
 * movie either for recording, where equal actions in a row share a pair, or for replay, where the
 * counts are run down until the movie is exhausted. Since a replay repeats the actions and not
 * their results, it must begin from the same map and cycle; the last test checks this by sending a
 * pseudo-random run through the archive.
 */
#include "engine/movie.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "archive/level_archive.h"
#include "engine/objects.h"
#include "engine/tiles.h"
#include "frame/frame_state.h"
#include "frame/play_sprites.h"
#include "frame/shown_game.h"
#include "frame/sprites.h"
#include "support/engine_fixture.h"
#include "support/scratch_dir.h"
#include "support/shown.h"

using namespace engine;
using namespace test_support;

namespace {

const FieldRows field = floor_field("300000000009000000000003", "111111111111111111111111");

class MovieTest : public EngineTest {
protected:
    void start_recording() {
        load(field, 0, false);
        start_movie(game, movie, true);
    }
    // Tests share the shown game, so it is put back to idle with a source that asks for no action.
    void TearDown() override {
        shown().live_play = false;
        shown().active = false;
        shown().action_source = [] { return 0; };
        EngineTest::TearDown();
    }
};

TEST_F(MovieTest, BuiltInMovie) {
    // The score is stored low byte first: 43450 is 186 + 169 * 256.
    EXPECT_EQ(43450, builtin_movie_record[0] | builtin_movie_record[1] << 8 | builtin_movie_record[2] << 16 |
                         builtin_movie_record[3] << 24);
    EXPECT_EQ(1, builtin_movie_record[MOVIE_CYCLE_OFFSET]);
    int ticks = 0;
    for (int i = MOVIE_FIRST_PAIR; i < BUILTIN_MOVIE_BYTES; i += 2) {
        // A count of 0 would play 256 times, so the plain sum below equals the number of ticks
        // just because no count is 0.
        EXPECT_GE(builtin_movie_record[i], 1);
        EXPECT_LE(builtin_movie_record[i + 1], 6);
        ticks += builtin_movie_record[i];
    }
    EXPECT_EQ(4392, ticks);
    EXPECT_EQ(0, builtin_movie_record[MOVIE_NAME_OFFSET + 15]);
}

TEST_F(MovieTest, HoldingOneActionSplitsAtFullCounts) {
    start_recording();
    for (int i = 0; i < 600; ++i) record_movie_action(game, movie, ACTION_RIGHT);
    // A count is one byte, so 600 ticks of the same action become 255 + 255 + 90 in three pairs.
    const uint8_t expected[] = {255, 4, 255, 4, 90, 4};
    EXPECT_EQ(0, std::memcmp(expected, movie.bytes + MOVIE_FIRST_PAIR, sizeof expected));
    EXPECT_EQ(21 + 2 * 3, movie_record_length(game));
}

// A person's play on screen records each action of a counted tick.
TEST_F(MovieTest, RecordsTheActionAsReadFromTheFirstMoveOn) {
    start_shown_play(field);
    static const int script[] = {0, 0, 0, ACTION_LEFT, ACTION_LEFT, ACTION_NONE, ACTION_DIG_LEFT, ACTION_UP};
    static int next = 0;
    next = 0;
    shown().action_source = [] { return script[next++]; };
    for (int i = 0; i < 8; ++i) frame::step_shown_game(shown());
    // Left into the ladder column and up without a ladder are refused, yet recorded.
    const uint8_t expected[] = {2, ACTION_LEFT, 1, ACTION_NONE, 1, ACTION_DIG_LEFT, 1, ACTION_UP};
    // The three zeros before the first move are left out, while the ACTION_NONE after it is
    // recorded like any other: five ticks in four pairs.
    EXPECT_EQ(0, std::memcmp(expected, shown().movie.bytes + MOVIE_FIRST_PAIR, sizeof expected));
    EXPECT_EQ(21 + 2 * 4, movie_record_length(shown().game));
    frame::stop_play(shown());
}

TEST_F(MovieTest, FullBufferDropsNewPairs) {
    start_recording();
    const int pairs = (MOVIE_BUFFER_BYTES - MOVIE_FIRST_PAIR) / 2;  // 2047
    // Actions 1 and 2 alternate, so each tick opens a new pair and nothing is merged. The 2047
    // pairs end at byte 21 + 4094 = 4115, leaving no room for another.
    for (int i = 0; i < pairs; ++i) record_movie_action(game, movie, 1 + i % 2);
    for (int i = 0; i < 5; ++i) record_movie_action(game, movie, ACTION_LEFT);
    EXPECT_EQ(MOVIE_FIRST_PAIR + 2 * pairs, movie_record_length(game));
    EXPECT_EQ(1, movie.bytes[game.movie_cursor]);
    EXPECT_LE(movie_record_length(game), MOVIE_BUFFER_BYTES);
    // The last pair holds action 1 + 2046 % 2 = 1. Repeating that action needs no new bytes, so
    // its count goes from 1 to 2 even in a full buffer.
    record_movie_action(game, movie, 1 + (pairs - 1) % 2);  // the last pair still grows
    EXPECT_EQ(2, movie.bytes[game.movie_cursor]);
}

TEST_F(MovieTest, PlayingConsumesPairsAndStopsAtTheRecordsEnd) {
    // Two pairs and a stray count byte that has no action.
    uint8_t record[MOVIE_FIRST_PAIR + 5] = {};
    record[MOVIE_CYCLE_OFFSET] = 9;
    record[21] = 2;
    record[22] = ACTION_LEFT;
    record[23] = 1;
    record[24] = ACTION_DIG_RIGHT;
    record[25] = 200;
    load_movie(movie, record, sizeof record);
    start_movie(game, movie, false);
    EXPECT_EQ(9, tick_cycle);
    EXPECT_FALSE(movie_exhausted(game, movie));
    EXPECT_EQ(ACTION_LEFT, next_movie_action(game, movie));
    EXPECT_EQ(ACTION_LEFT, next_movie_action(game, movie));
    EXPECT_EQ(ACTION_DIG_RIGHT, next_movie_action(game, movie));
    // The three ticks of the two whole pairs are used up. The count byte left over at offset 25
    // has no action beside it, so it must neither play nor be run down; further calls return 0.
    EXPECT_TRUE(movie_exhausted(game, movie));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(0, next_movie_action(game, movie));
    EXPECT_EQ(200, movie.bytes[25]);
}

// A pair's count runs down in eight bits, so a count of 0 plays 256 times.
TEST_F(MovieTest, ZeroCountPlaysItsAction256Times) {
    uint8_t record[MOVIE_FIRST_PAIR + 4] = {};
    record[21] = 0;
    record[22] = ACTION_RIGHT;
    record[23] = 1;
    record[24] = ACTION_UP;
    load_movie(movie, record, sizeof record);
    start_movie(game, movie, false);
    // The first call takes the count from 0 round to 255, and 255 more bring it back to 0; then
    // the next pair is due.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(ACTION_RIGHT, next_movie_action(game, movie)) << i;
    EXPECT_EQ(ACTION_UP, next_movie_action(game, movie));
    EXPECT_TRUE(movie_exhausted(game, movie));
}

TEST_F(MovieTest, LoadingForReplayAndForPlay) {
    uint8_t record[MOVIE_FIRST_PAIR + 2] = {0x39, 0x30, 0x01, 0x00};  // 77881
    std::memcpy(record + MOVIE_NAME_OFFSET, "SIXTEEN-LETTERS!", 16);
    record[MOVIE_CYCLE_OFFSET] = 17;
    record[21] = 1;
    record[22] = ACTION_UP;

    load_movie(movie, record, sizeof record);
    best_score = 0;
    start_movie(game, movie, false);
    EXPECT_EQ(77881, best_score);
    EXPECT_STREQ("SIXTEEN-LETTERS", best_holder);  // always ends within its 16 bytes
    EXPECT_EQ(17, tick_cycle);

    load_movie(movie, record, sizeof record);
    std::memset(best_holder, 0, sizeof best_holder);
    tick_cycle = 4;
    // Starting for play leaves the holder's name unset and turns the cycle's direction round: the
    // current tick_cycle, 4, is written over the header's 17. The first count is cleared so that
    // recording begins with an empty pair.
    start_movie(game, movie, true);
    EXPECT_EQ(77881, best_score);
    EXPECT_STREQ("", best_holder);
    EXPECT_EQ(4, movie.bytes[MOVIE_CYCLE_OFFSET]);
    EXPECT_EQ(0, movie.bytes[MOVIE_FIRST_PAIR]);
    EXPECT_EQ(MOVIE_FIRST_PAIR, game.movie_cursor);

}

// The header as a finished run is saved and as every reader sees it.
TEST_F(MovieTest, HeaderWrittenAndReadBack) {
    uint8_t record[MOVIE_FIRST_PAIR + 2];
    // The filler shows up any byte the header writer skips: the unused part of the name must be
    // written as zeros, and the pairs must keep their 0xAA.
    std::memset(record, 0xAA, sizeof record);
    MovieHeader header{123456, "ANN", 4};
    write_movie_header(record, header);
    const uint8_t expected[MOVIE_FIRST_PAIR] = {0x40, 0xE2, 0x01, 0x00, 'A', 'N', 'N', 0, 0, 0, 0, 0,
                                                0,    0,    0,    0,    0,   0,   0,   0, 4};
    EXPECT_EQ(0, std::memcmp(expected, record, sizeof expected));
    EXPECT_EQ(0xAA, record[MOVIE_FIRST_PAIR]);  // the pairs are not the header's
    header = read_movie_header(record, sizeof record);
    EXPECT_EQ(123456, header.score);
    EXPECT_EQ(0, std::memcmp(expected + MOVIE_NAME_OFFSET, header.holder, MOVIE_HOLDER_BYTES));
    EXPECT_EQ(4, header.cycle);

    // The holder's field is kept whole, bytes after its end included; as a
    // name it ends within 15 characters. What a record lacks reads as zero.
    std::memcpy(record + MOVIE_NAME_OFFSET, "SIXTEEN-LETTERS!", 16);
    header = read_movie_header(record, sizeof record);
    EXPECT_EQ(0, std::memcmp("SIXTEEN-LETTERS!", header.holder, MOVIE_HOLDER_BYTES));
    char name[MOVIE_HOLDER_BYTES];
    copy_holder_name(name, header);
    EXPECT_STREQ("SIXTEEN-LETTERS", name);
    header.holder[3] = 0;
    write_movie_header(record, header);
    EXPECT_EQ(0, std::memcmp("SIX\0EEN-LETTERS!", record + MOVIE_NAME_OFFSET, MOVIE_HOLDER_BYTES));
    const struct {
        int length;
        int32_t score;
        const char* holder;
    } cases[] = {{2, 0xE240, ""}, {6, 123456, "SI"}, {0, 0, ""}, {-1, 0, ""}};
    // Lengths cut the record inside a field. Two bytes give the low half of the score, 0xE240 =
    // 57920; six give the whole score and the letters SI. Zero and negative lengths read nothing,
    // and none of these lengths reaches the cycle at offset 20.
    for (const auto& c : cases) {
        header = read_movie_header(record, c.length);
        EXPECT_EQ(c.score, header.score) << c.length;
        copy_holder_name(name, header);
        EXPECT_STREQ(c.holder, name) << c.length;
        EXPECT_EQ(0, header.cycle) << c.length;
    }
    EXPECT_EQ(0, read_movie_header(nullptr, MOVIE_FIRST_PAIR).score);

    // A negative score (a damaged record) reads back as it was written.
    write_movie_header(record, MovieHeader{-5, "", 0});
    EXPECT_EQ(-5, read_movie_header(record, sizeof record).score);
}

TEST_F(MovieTest, PreparingTakesTheGivenCycleForLivePlay) {
    uint8_t record[LEVEL_RECORD_BYTES];
    pack_rows(field, record);
    ASSERT_TRUE(unpack_level_record(game, record, LEVEL_RECORD_BYTES));
    load_movie(movie, nullptr, 0);
    prepare_level(game, movie, true, 53);
    // The cycle wraps at 24, so 53 becomes 5. It goes into the header as well, or a replay would
    // start on a different cycle than the run.
    EXPECT_EQ(53 % 24, tick_cycle);
    EXPECT_EQ(53 % 24, movie.bytes[MOVIE_CYCLE_OFFSET]);
}

// A recorded run saved to the archive replays to the same state.
TEST_F(MovieTest, SavedRunReplaysTickForTick) {
    ScratchInstall install;
    const std::string path = install.dir().file("levels.qxl");
    write_file(path, std::string("QRMX\0\0\0\0", 8));
    archive::set_archive_path(path.c_str());
    ASSERT_EQ(archive::WRITE_DONE, archive::archive_write_record(0, builtin_level_record.data(), LEVEL_RECORD_BYTES));

    static uint32_t seed = 12345;
    // A generator with a fixed seed picks actions 0 to 6, so the run looks random but can be
    // repeated.
    shown().action_source = [] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % 7);
    };
    const engine::Game& played = shown().game;
    frame::state.frame_counter = 200;
    shown().level = 1;
    shown().live_play = true;
    ASSERT_TRUE(frame::decode_level(shown(), 1));
    frame::start_level_run(shown());
    shown().active = true;
    int ticks = 0;
    while (ticks < 900 && played.level_passed == 0 && played.hero_died == 0) {
        // Steps that return false are not counted, here or in the replay, so the two totals can be
        // compared.
        if (frame::step_shown_game(shown())) ++ticks;
    }
    ASSERT_GT(ticks, 20);
    // The results are copied because played refers to the shown game itself, which the replay
    // overwrites.
    const Actor hero_after = played.actors[HERO];
    const int32_t score_after = played.score;
    uint8_t grid_after[GRID_CELLS];
    std::memcpy(grid_after, played.play_grid, sizeof grid_after);
    const int pairs = (movie_record_length(played) - MOVIE_FIRST_PAIR) / 2;
    // Writing the header replaces its 21 bytes as a whole, so the starting cycle is read out of
    // the movie and handed back in; without it the replay would run out of step.
    write_movie_header(shown().movie.bytes, MovieHeader{played.score, "TESTER", shown().movie.bytes[MOVIE_CYCLE_OFFSET]});
    ASSERT_EQ(archive::WRITE_DONE, archive::archive_write_record(1, shown().movie.bytes, movie_record_length(played)));
    frame::stop_play(shown());

    uint8_t saved[MOVIE_BUFFER_BYTES];
    ASSERT_EQ(MOVIE_FIRST_PAIR + 2 * pairs, archive::archive_read_record(1, saved, sizeof saved));

    frame::free_all_sprites();
    // With live_play off the actions come from the movie and the random source is not used. The
    // map is decoded again because the first run changed the grid.
    shown().live_play = false;
    ASSERT_TRUE(frame::decode_level(shown(), 1));
    frame::start_level_run(shown());
    // The name was put in just before saving, so finding it here shows that the movie came back
    // from the archive.
    EXPECT_STREQ("TESTER", played.best_holder);
    shown().active = true;
    int replayed = 0;
    while (!movie_exhausted(played, shown().movie)) {
        if (frame::step_shown_game(shown())) ++replayed;
    }
    EXPECT_EQ(ticks, replayed);
    EXPECT_EQ(hero_after.x, played.actors[HERO].x);
    EXPECT_EQ(hero_after.y, played.actors[HERO].y);
    EXPECT_EQ(score_after, played.score);
    EXPECT_EQ(0, std::memcmp(grid_after, played.play_grid, sizeof grid_after));
    frame::stop_play(shown());
}

}  // namespace
