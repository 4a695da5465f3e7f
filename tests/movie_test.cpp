#include "engine/movie.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "archive/level_archive.h"
#include "engine/objects.h"
#include "engine/tiles.h"
#include "frame/frame_state.h"
#include "support/engine_fixture.h"
#include "support/scratch_dir.h"

using namespace engine;
using namespace test_support;

namespace {

const char* const field[15] = {
    "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
    "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
    "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
    "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
    "000000000000000000000000", "300000000009000000000003", "111111111111111111111111",
};

class Movie : public EngineTest {
protected:
    void start_recording() {
        load(field, 0, false);
        live_play = true;
        load_movie();
    }
    void TearDown() override {
        live_play = false;
        EngineTest::TearDown();
    }
};

TEST_F(Movie, BuiltInMovie) {
    EXPECT_EQ(43450, builtin_movie_record[0] | builtin_movie_record[1] << 8 | builtin_movie_record[2] << 16 |
                         builtin_movie_record[3] << 24);
    EXPECT_EQ(1, builtin_movie_record[MOVIE_CYCLE_OFFSET]);
    int ticks = 0;
    for (int i = MOVIE_FIRST_PAIR; i < BUILTIN_MOVIE_BYTES; i += 2) {
        EXPECT_GE(builtin_movie_record[i], 1);
        EXPECT_LE(builtin_movie_record[i + 1], 6);
        ticks += builtin_movie_record[i];
    }
    EXPECT_EQ(4392, ticks);
    EXPECT_EQ(0, builtin_movie_record[MOVIE_NAME_OFFSET + 15]);
}

TEST_F(Movie, HoldingOneActionSplitsAtFullCounts) {
    start_recording();
    for (int i = 0; i < 600; ++i) record_movie_action(ACTION_RIGHT);
    const uint8_t expected[] = {255, 4, 255, 4, 90, 4};
    EXPECT_EQ(0, std::memcmp(expected, movie_buffer + MOVIE_FIRST_PAIR, sizeof expected));
    EXPECT_EQ(21 + 2 * 3, movie_record_length());
}

TEST_F(Movie, RecordsTheActionAsReadFromTheFirstMoveOn) {
    start_recording();
    scripted_action = 0;
    static const int script[] = {0, 0, 0, ACTION_LEFT, ACTION_LEFT, ACTION_NONE, ACTION_DIG_LEFT, ACTION_UP};
    static int next = 0;
    next = 0;
    live_action_source = [] { return script[next++]; };
    for (int i = 0; i < 8; ++i) game_frame();
    live_action_source = device_action;
    // Left into the ladder column and up without a ladder are refused, yet recorded.
    const uint8_t expected[] = {2, ACTION_LEFT, 1, ACTION_NONE, 1, ACTION_DIG_LEFT, 1, ACTION_UP};
    EXPECT_EQ(0, std::memcmp(expected, movie_buffer + MOVIE_FIRST_PAIR, sizeof expected));
    EXPECT_EQ(21 + 2 * 4, movie_record_length());
}

TEST_F(Movie, FullBufferDropsNewPairs) {
    start_recording();
    const int pairs = (MOVIE_BUFFER_BYTES - MOVIE_FIRST_PAIR) / 2;  // 2047
    for (int i = 0; i < pairs; ++i) record_movie_action(1 + i % 2);
    for (int i = 0; i < 5; ++i) record_movie_action(ACTION_LEFT);
    EXPECT_EQ(MOVIE_FIRST_PAIR + 2 * pairs, movie_record_length());
    EXPECT_EQ(1, movie_buffer[movie_cursor]);
    EXPECT_LE(movie_record_length(), MOVIE_BUFFER_BYTES);
    record_movie_action(1 + (pairs - 1) % 2);  // the last pair still grows
    EXPECT_EQ(2, movie_buffer[movie_cursor]);
}

TEST_F(Movie, PlayingConsumesPairsAndStopsAtTheRecordsEnd) {
    // Two pairs and a stray count byte that has no action.
    uint8_t record[MOVIE_FIRST_PAIR + 5] = {};
    record[MOVIE_CYCLE_OFFSET] = 9;
    record[21] = 2;
    record[22] = ACTION_LEFT;
    record[23] = 1;
    record[24] = ACTION_DIG_RIGHT;
    record[25] = 200;
    use_movie_record(record, sizeof record);
    current_level = 0;
    live_play = false;
    load_movie();
    EXPECT_EQ(9, tick_cycle);
    EXPECT_FALSE(movie_exhausted());
    EXPECT_EQ(ACTION_LEFT, next_movie_action());
    EXPECT_EQ(ACTION_LEFT, next_movie_action());
    EXPECT_EQ(ACTION_DIG_RIGHT, next_movie_action());
    EXPECT_TRUE(movie_exhausted());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(0, next_movie_action());
    EXPECT_EQ(200, movie_buffer[25]);
}

TEST_F(Movie, LoadingForReplayAndForPlay) {
    uint8_t record[MOVIE_FIRST_PAIR + 2] = {0x39, 0x30, 0x01, 0x00};  // 77881
    std::memcpy(record + MOVIE_NAME_OFFSET, "SIXTEEN-LETTERS!", 16);
    record[MOVIE_CYCLE_OFFSET] = 17;
    record[21] = 1;
    record[22] = ACTION_UP;

    use_movie_record(record, sizeof record);
    live_play = false;
    best_score = 0;
    load_movie();
    EXPECT_EQ(77881, best_score);
    EXPECT_STREQ("SIXTEEN-LETTERS", best_holder);  // always ends within its 16 bytes
    EXPECT_EQ(17, tick_cycle);

    use_movie_record(record, sizeof record);
    live_play = true;
    std::memset(best_holder, 0, sizeof best_holder);
    tick_cycle = 4;
    load_movie();
    EXPECT_EQ(77881, best_score);
    EXPECT_STREQ("", best_holder);
    EXPECT_EQ(4, movie_buffer[MOVIE_CYCLE_OFFSET]);
    EXPECT_EQ(0, movie_buffer[MOVIE_FIRST_PAIR]);
    EXPECT_EQ(MOVIE_FIRST_PAIR, movie_cursor);

    set_movie_best(123456, "ANN");
    EXPECT_EQ(0x40, movie_buffer[0]);
    EXPECT_EQ(0xE2, movie_buffer[1]);
    EXPECT_EQ(0x01, movie_buffer[2]);
    EXPECT_EQ(0x00, movie_buffer[3]);
    EXPECT_STREQ("ANN", reinterpret_cast<const char*>(movie_buffer + MOVIE_NAME_OFFSET));
    EXPECT_EQ(0, movie_buffer[MOVIE_NAME_OFFSET + 15]);
}

TEST_F(Movie, PreparingDrawsTheCycleFromTheFrameCounterForLivePlay) {
    frame::frame_counter = 53;
    live_play = true;
    load(field, 11, false);
    EXPECT_EQ(53 % 24, tick_cycle);
    EXPECT_EQ(53 % 24, movie_buffer[MOVIE_CYCLE_OFFSET]);
}

// A recorded run saved to the archive replays to the same state.
TEST_F(Movie, SavedRunReplaysTickForTick) {
    ScratchInstall install;
    const std::string path = install.dir().file("levels.qxl");
    write_file(path, std::string("QRMX\0\0\0\0", 8));
    archive::set_archive_path(path.c_str());
    ASSERT_EQ(archive::WRITE_DONE, archive::archive_write_record(0, builtin_level_record.data(), LEVEL_RECORD_BYTES));

    static uint32_t seed = 12345;
    live_action_source = [] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % 7);
    };
    frame::frame_counter = 200;
    current_level = 1;
    live_play = true;
    ASSERT_TRUE(decode_level(1));
    prepare_level();
    game_active = true;
    int ticks = 0;
    while (ticks < 900 && level_passed == 0 && hero_died == 0) {
        if (game_frame()) ++ticks;
    }
    live_action_source = device_action;
    ASSERT_GT(ticks, 20);
    const Actor hero_after = hero();
    const int32_t score_after = score;
    uint8_t grid_after[GRID_CELLS];
    std::memcpy(grid_after, play_grid, sizeof grid_after);
    const int pairs = (movie_record_length() - MOVIE_FIRST_PAIR) / 2;
    set_movie_best(score, "TESTER");
    ASSERT_EQ(archive::WRITE_DONE, archive::archive_write_record(1, movie_buffer, movie_record_length()));
    stop_play();

    uint8_t saved[MOVIE_BUFFER_BYTES];
    ASSERT_EQ(MOVIE_FIRST_PAIR + 2 * pairs, archive::archive_read_record(1, saved, sizeof saved));

    frame::free_all_sprites();
    live_play = false;
    replay_action_source = next_movie_action;
    ASSERT_TRUE(decode_level(1));
    prepare_level();
    EXPECT_STREQ("TESTER", best_holder);
    game_active = true;
    int replayed = 0;
    while (!movie_exhausted()) {
        if (game_frame()) ++replayed;
    }
    EXPECT_EQ(ticks, replayed);
    EXPECT_EQ(hero_after.x, hero().x);
    EXPECT_EQ(hero_after.y, hero().y);
    EXPECT_EQ(score_after, score);
    EXPECT_EQ(0, std::memcmp(grid_after, play_grid, sizeof grid_after));
}

}  // namespace
