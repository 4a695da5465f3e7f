/*
 * Runs the whole game on a scratch install, one frame for each pushed tick. SetUp() writes an
 * archive without levels and a default configuration; a test then adds its levels and runs and
 * calls start(), which brings up the program and enters attract mode. From there press() and
 * frame() drive it, and status_line() and read_record() show the outcome on screen and in the
 * archive. Much of the state is global, so start() and TearDown() set it back between tests.
 */
#include "support/game_session.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/command_line.h"
#include "app/first_run.h"
#include "app/frame_tick.h"
#include "app/live_action.h"
#include "archive/demo_runs.h"
#include "archive/level_archive.h"
#include "archive/player_name.h"
#include "engine/actor.h"
#include "engine/movie.h"
#include "files/config.h"
#include "files/data_dir.h"
#include "flow/attract.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/shown_game.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/mixer.h"
#include "platform/sound.h"
#include "platform/video.h"
#include "support/engine_fixture.h"
#include "support/pushed_keys.h"
#include "support/screen_text.h"

namespace test_support {

// One hex digit per cell, top row first. walk_run() fits this grid: from the 9 in column 1 of row
// 13, four cells right lead to the column of 6s, and thirteen up to row 0.
const LevelRows WALK_LEVEL = {
    "000006000000000000000000", "000006000000000000000000", "000006000000000000000000",
    "000006000000000000000000", "000006000000000000000000", "000006000000000000000000",
    "000006000000000000000000", "000006000000000000000000", "000006000000000000000000",
    "000006000000000000000000", "000006000000000000000000", "000006000000000000000000",
    "000006000000000000000000", "090706000000000000000000", "222222222222222222222222",
};

// The 9 in column 0 and the 8 in column 5 share row 13, with just the 7 and empty cells between
// them.
const LevelRows DEATH_LEVEL = {
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "000000000000000000000006", "000000000000000000000006",
    "000000000000000000000006", "970008000000000000000006", "222222222222222222222222",
};

std::vector<uint8_t> walk_run(int32_t stored_score) {
    std::vector<uint8_t> run(engine::MOVIE_FIRST_PAIR, 0);
    // Lowest byte first: a score of 1000 is stored as E8 03 00 00.
    for (int i = 0; i < 4; ++i) run[i] = static_cast<uint8_t>(stored_score >> (8 * i));
    const std::string holder = "QUARRIMOX";
    std::copy(holder.begin(), holder.end(), run.begin() + engine::MOVIE_NAME_OFFSET);
    const auto add_pair = [&run](uint8_t count, uint8_t action) {
        run.push_back(count);
        run.push_back(action);
    };
    // A cell takes 12 ticks, so each pair is one cell. With the single tick upward at the end the
    // run lasts 4 * 12 + 13 * 12 + 1 = 205 ticks.
    for (int i = 0; i < 4; ++i) add_pair(12, engine::ACTION_RIGHT);
    for (int i = 0; i < 13; ++i) add_pair(12, engine::ACTION_UP);
    add_pair(1, engine::ACTION_UP);
    return run;
}

void GameSession::SetUp() {
    std::filesystem::create_directory(install.dir().path() + "/.quarrimox");
    // The length is given because the text holds zero bytes; without it the string would end after
    // QRMX.
    write_file(archive_path(), std::string("QRMX\0\0\0\0", 8));
    archive::set_archive_path(archive_path().c_str());
    archive::set_demo_archive_path("");  // no shipped runs unless a test writes some
    files::set_default_config();
    // start() reads this file back, so each session begins with the default settings.
    ASSERT_TRUE(files::write_config(install.user_file("qrmxrc").c_str()));
    setenv("USER", "tester", 1);
}

void GameSession::TearDown() {
    platform::close_audio();
    shown().active = false;
    shown().live_play = false;
    frame::set_mode(frame::MODE_NONE);
    // A test that never called start() may have no video to shut down.
    if (platform::video_ready()) platform::shutdown_video();
    platform::reset_input();
    files::set_default_config();
}

// Levels count from 1 here, and each has two records in a row, the level and then its movie: level
// 3 has records 4 and 5.
void GameSession::add_level(int n, const LevelRows& rows) {
    ASSERT_EQ(15u, rows.size());
    uint8_t record[engine::LEVEL_RECORD_BYTES];
    pack_rows(rows.data(), record);
    ASSERT_EQ(0, archive::archive_write_record(2 * (n - 1), record, sizeof record));
}

void GameSession::add_movie(int n, const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(0, archive::archive_write_record(2 * n - 1, bytes.data(), static_cast<int>(bytes.size())));
}

std::vector<uint8_t> GameSession::idle_movie(int32_t best, int frames) {
    std::vector<uint8_t> movie(engine::MOVIE_FIRST_PAIR, 0);
    for (int i = 0; i < 4; ++i) movie[i] = static_cast<uint8_t>(best >> (8 * i));
    const char holder[] = "DEMO";
    for (int i = 0; holder[i] != 0; ++i) movie[engine::MOVIE_NAME_OFFSET + i] = static_cast<uint8_t>(holder[i]);
    // A pair counts at most MOVIE_MAX_COUNT frames, so longer stretches are split: with a maximum
    // of m, 2m + 3 frames become pairs of m, m and 3. With no frames the movie is the header
    // alone.
    for (; frames > 0; frames -= engine::MOVIE_MAX_COUNT) {
        movie.push_back(static_cast<uint8_t>(frames < engine::MOVIE_MAX_COUNT ? frames : engine::MOVIE_MAX_COUNT));
        movie.push_back(engine::ACTION_NONE);
    }
    return movie;
}

void GameSession::start(int start_level) {
    app::setup_data_directory();
    platform::init_video(false);
    files::read_config();
    flow::set_start_level(start_level);
    archive::load_player_name();
    frame::free_all_sprites();
    frame::clear_dirty_rects();
    install_test_tiles();
    install_test_font();
    app::install_live_action();
    app::install_modes();
    // Pumping before the reset matters: events still queued from the start of the video would
    // otherwise be taken in after it and reach the first frame.
    platform::pump_events();
    platform::reset_input();
    shown().level = 0;
    shown().pack = archive::LevelPack{};  // the player's levels, whatever the test before chose
    frame::switch_mode(shown(), frame::MODE_ATTRACT);
}

// The length sets how long the jingles last, at 11025 bytes a second. Both files must be there
// before start_audio() loads the samples.
void GameSession::open_audio(int jingle_bytes) {
    const std::string silence(static_cast<size_t>(jingle_bytes), static_cast<char>(platform::SILENCE));
    write_file(install.user_file("victory.raw"), silence);
    write_file(install.user_file("death.raw"), silence);
    ASSERT_EQ(0, platform::start_audio());
}

void GameSession::frame() {
    push_tick();
    // A failed check leaves just this function; the test is marked as failed but its later frames
    // still run.
    ASSERT_EQ(app::FRAME_GO_ON, app::frame_tick());
}

void GameSession::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

// The key is queued ahead of the tick, so the frame meets it before the tick.
void GameSession::press(int symbol, int modifiers) {
    push_key(symbol, modifiers);
    frame();
}

void GameSession::press_all(const std::vector<FedKey>& keys) {
    for (const FedKey& key : keys) press(key.symbol, key.modifiers);
}

std::string GameSession::status_line() const { return screen_text(32, 24, 72); }

std::string GameSession::read_record(int record) const {
    std::vector<uint8_t> bytes(engine::MOVIE_BUFFER_BYTES);
    const int got = archive::archive_read_record(record, bytes.data(), static_cast<int>(bytes.size()));
    // A failed read and an empty record both come back as an empty string.
    return got > 0 ? std::string(bytes.begin(), bytes.begin() + got) : std::string();
}

}  // namespace test_support
