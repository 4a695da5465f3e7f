#include "flow/play.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "archive/player_name.h"
#include "engine/actor.h"
#include "frame/shown_game.h"
#include "engine/movie.h"
#include "engine/play_grid.h"
#include "engine/tiles.h"
#include "flow/attract.h"
#include "flow/bottom_line.h"
#include "frame/frame_state.h"
#include "platform/mixer.h"
#include "platform/sound.h"
#include "support/pushed_keys.h"
#include "support/fault_injection.h"
#include "support/game_session.h"
#include "support/queued_events.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"

using namespace test_support;

namespace {

constexpr int EXIT_LADDER_X = 152;  // level column 5
constexpr int TOP_ROW_Y = 60;
constexpr int SCREEN_COLUMNS = 80;

// What a screen row of text reads as: the text from x, nothing elsewhere;
// a line feed keeps its cell blank.
std::string row(const std::string& text, int x) {
    std::string cells(SCREEN_COLUMNS, '_');
    for (size_t i = 0; i < text.size(); ++i) cells[x / 8 + i] = text[i] == '\n' ? '_' : text[i];
    return cells;
}

std::string format(const char* pattern, long value) {
    char text[80];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

struct Summary {
    std::vector<std::string> rows;  // y = 150, 166, ... 278
    int32_t final_score = 0;
    int bonus = 0;
};

class PlayTest : public GameSession {
protected:
    // Waits until the jingle has played out (it plays in real time), then a
    // frame sees its end.
    void play_out_jingle() {
        platform::wait_sound();
        frame();
    }

    // What the tool says when it replays every stored run.
    std::string qxtool_verify() {
        const std::string command =
            std::string(QUARRIMOX_BINARY_DIR) + "/qxtool verify --archive " + archive_path() + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return {};
        std::string output;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
        pclose(pipe);
        return output;
    }

    static engine::Actor& hero() { return shown().game.actors[engine::HERO]; }
    bool playing() const { return in_mode(frame::MODE_PLAY) && shown().live_play && shown().active; }

    // Plays the walk level as a person would: right over the object to the
    // escape ladder, up to the top row, and out. Returns the summary as it
    // stands on the screen, still waiting, Up still held.
    Summary climb_out() {
        push_key_down(SDLK_RIGHT);
        for (int i = 0; i < 500 && hero().x < EXIT_LADDER_X; ++i) frame();
        EXPECT_EQ(EXIT_LADDER_X, hero().x);
        EXPECT_EQ(0, shown().game.objects_left);
        push_key_up(SDLK_RIGHT);
        push_key_down(SDLK_UP);
        for (int i = 0; i < 500 && hero().y > TOP_ROW_Y; ++i) frame();
        EXPECT_EQ(TOP_ROW_Y, hero().y);
        EXPECT_EQ(0, shown().game.level_passed);

        frame();  // the climb out: the summary waits for Space
        EXPECT_TRUE(in_mode(frame::MODE_SUMMARY));
        Summary summary;
        for (int y = 150; y <= 278; y += 16) summary.rows.push_back(screen_text(0, y, SCREEN_COLUMNS));
        summary.final_score = shown().game.score;
        summary.bonus = shown().game.bonus;
        frames(3);  // it keeps waiting, and frames go on
        EXPECT_TRUE(in_mode(frame::MODE_SUMMARY));
        return summary;
    }

    // The same, and Space goes on.
    Summary walk_to_exit() {
        const Summary summary = climb_out();
        press(SDLK_SPACE);
        push_key_up(SDLK_UP);
        return summary;
    }
};

TEST_F(PlayTest, PassingALevelShowsTheSummaryAndStoresTheNewBest) {
    add_level(1, WALK_LEVEL);
    add_level(2, DEATH_LEVEL);
    start();
    press(SDLK_F1);
    ASSERT_TRUE(playing());
    ASSERT_EQ(1, shown().level);
    EXPECT_EQ(0, shown().game.best_score);  // no movie yet

    const Summary s = walk_to_exit();
    ASSERT_EQ(9u, s.rows.size());
    EXPECT_GT(s.bonus, 90);
    EXPECT_LT(s.bonus, 100);
    const int32_t final_score = 250 + 100 * s.bonus + 20000;
    EXPECT_EQ(final_score, s.final_score);
    EXPECT_EQ(row("YOU PASSED THE LEVEL!", 240), s.rows[0]);
    EXPECT_EQ(row("CRYSTALS       00250\n", 240), s.rows[1]);
    EXPECT_EQ(row(format("TIME BONUS     %03ld00\n", s.bonus), 240), s.rows[2]);
    EXPECT_EQ(row("NO TRAPPING    20000\n", 240), s.rows[3]);
    EXPECT_EQ(row("-----------", 280), s.rows[4]);
    EXPECT_EQ(row(format("\nFINAL SCORE    %05ld\n", final_score), 232), s.rows[5]);
    EXPECT_EQ(row("", 0), s.rows[6]);
    EXPECT_EQ(row("YOU JUST GOT THE HIGH SCORE FOR LEVEL 0001!!!", 144), s.rows[7]);

    // Straight on with the next level, still playing.
    EXPECT_TRUE(playing());
    EXPECT_EQ(2, shown().level);
    EXPECT_EQ(0, shown().game.score);
    EXPECT_TRUE(shown().game.bonus_frozen);

    // The movie record: the score little-endian, the name's 16 bytes, the
    // start cycle and the pairs of the run, the current one included.
    const std::string movie = read_record(1);
    ASSERT_GE(movie.size(), 25u);
    EXPECT_EQ(1u, movie.size() % 2);
    uint32_t stored = 0;
    for (int i = 3; i >= 0; --i) stored = stored << 8 | uint8_t(movie[i]);
    EXPECT_EQ(uint32_t(final_score), stored);
    EXPECT_EQ(std::string(archive::player_name, 16), movie.substr(4, 16));
    EXPECT_EQ(std::string("tester"), movie.substr(4, 6));
    EXPECT_EQ(4, movie[21 + 1]);  // the run starts with Right
    EXPECT_EQ(1, movie[movie.size() - 1]);  // and ends climbing

    // The tool replays the stored run to the same final score.
    const std::string command =
        std::string(QUARRIMOX_BINARY_DIR) + "/qxtool verify --archive " + archive_path() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    EXPECT_EQ(0, pclose(pipe)) << output;
    EXPECT_NE(std::string::npos, output.find(format("level 1: best %ld, replay passed", final_score))) << output;
    EXPECT_NE(std::string::npos, output.find(format("final score %ld\n", final_score))) << output;
}

// The summary's last line says how to go on, and each way it names does.
TEST_F(PlayTest, TheSummarySaysHowToGoOnAndAClickGoesOnLikeItsKeys) {
    const std::string go_on = "SPACE, RETURN, START OR A CLICK: NEXT LEVEL";
    const struct {
        const char* what;
        void (*act)();
    } ways[] = {
        {"Space", [] { push_key(SDLK_SPACE); }},
        {"Return", [] { push_key(SDLK_RETURN); }},
        {"a click", [] {
             queue_mouse_button(true, SDL_BUTTON_LEFT, 320, 240);
             queue_mouse_button(false, SDL_BUTTON_LEFT, 320, 240);
         }},
    };
    for (const auto& way : ways) {
        TearDown();
        SetUp();
        add_level(1, WALK_LEVEL);
        add_level(2, WALK_LEVEL);
        start();
        press(SDLK_F1);
        climb_out();
        push_key_up(SDLK_UP);
        EXPECT_EQ(go_on, centred_screen_text(342, static_cast<int>(go_on.size()))) << way.what;
        frame();
        EXPECT_TRUE(in_mode(frame::MODE_SUMMARY)) << way.what;
        way.act();
        frame();
        EXPECT_TRUE(playing()) << way.what;
        EXPECT_EQ(2, shown().level) << way.what;
    }
}

TEST_F(PlayTest, EquallingTheBestStoresNothing) {
    add_level(1, WALK_LEVEL);
    start();
    press(SDLK_F4);
    const Summary first = walk_to_exit();
    const std::string stored = read_record(1);
    ASSERT_FALSE(stored.empty());

    press(SDLK_q);  // back to attract mode
    std::strcpy(archive::player_name, "other");
    press(SDLK_F4);
    ASSERT_EQ(1, shown().level);
    EXPECT_EQ(first.final_score, shown().game.best_score);
    const Summary second = walk_to_exit();
    EXPECT_EQ(first.final_score, second.final_score);
    EXPECT_EQ(row("", 0), second.rows[7]);  // no high-score line
    EXPECT_EQ(stored, read_record(1));
}

TEST_F(PlayTest, BeatingTheBestByOnePointReplacesIt) {
    add_level(1, WALK_LEVEL);
    start();
    press(SDLK_F4);
    const Summary first = walk_to_exit();
    // The same run once more, against a best one point lower.
    std::vector<uint8_t> lower = idle_movie(first.final_score - 1);
    add_movie(1, lower);
    press(SDLK_q);
    press(SDLK_F4);
    EXPECT_EQ(first.final_score - 1, shown().game.best_score);
    const Summary second = walk_to_exit();
    EXPECT_EQ(row("YOU JUST GOT THE HIGH SCORE FOR LEVEL 0001!!!", 144), second.rows[7]);
    const std::string movie = read_record(1);
    EXPECT_EQ(uint8_t(first.final_score & 0xff), uint8_t(movie[0]));
    EXPECT_GT(movie.size(), lower.size());
}

TEST_F(PlayTest, ADeathRestartsTheLevelFrozenUntilTheFirstMove) {
    add_level(1, WALK_LEVEL);
    add_level(2, DEATH_LEVEL);
    start(2);
    press(SDLK_F4);
    ASSERT_EQ(2, shown().level);
    const int start_x = hero().x;
    const int object_cell = engine::level_cell(13, 1);

    push_key_down(SDLK_RIGHT);
    bool took_object = false;
    bool restarted = false;
    for (int i = 0; i < 1000 && !restarted; ++i) {
        frame();
        if (shown().game.score == 250) took_object = true;
        restarted = took_object && shown().game.score == 0;
    }
    ASSERT_TRUE(restarted);
    push_key_up(SDLK_RIGHT);
    EXPECT_TRUE(playing());
    EXPECT_EQ(2, shown().level);
    EXPECT_EQ(0, shown().game.hero_died);
    EXPECT_EQ(100, shown().game.bonus);
    EXPECT_TRUE(shown().game.bonus_frozen);
    EXPECT_EQ(start_x, hero().x);
    EXPECT_EQ(engine::OBJECT, shown().game.play_grid[object_cell]);  // collected objects come back

    frames(130);  // no move, no countdown
    EXPECT_EQ(100, shown().game.bonus);
    EXPECT_TRUE(shown().game.bonus_frozen);
    frame();
    EXPECT_EQ("LEVEL 0002       BEST 00000                    BONUS 10000   SCORE 00000", status_line());

    // "k" gives up the attempt the same way.
    push_key_down(SDLK_RIGHT);
    frames(10);
    push_key_up(SDLK_RIGHT);
    EXPECT_FALSE(shown().game.bonus_frozen);
    EXPECT_NE(start_x, hero().x);
    press(SDLK_k);
    EXPECT_TRUE(shown().game.bonus_frozen);
    EXPECT_EQ(start_x, hero().x);
    EXPECT_EQ(100, shown().game.bonus);
}

TEST_F(PlayTest, SkippingLevelsForwardAndBack) {
    add_level(1, WALK_LEVEL);
    add_level(2, DEATH_LEVEL);
    start(2);
    press(SDLK_F4);
    ASSERT_EQ(2, shown().level);

    struct Step {
        int key;
        int level;  // afterwards
    };
    const Step steps[] = {
        {SDLK_F8, 1},  // after the last level: level 1
        {SDLK_F7, 0},  // before level 1: the built-in level
        {SDLK_F7, 0},  // nothing before level 0
        {SDLK_F8, 1},
        {SDLK_F8, 2},
        {SDLK_F7, 1},
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_TRUE(playing()) << step.key;
        EXPECT_EQ(step.level, shown().level) << step.key;
        EXPECT_TRUE(shown().game.bonus_frozen);
    }
    EXPECT_TRUE(read_record(1).empty());  // skipping stores nothing
    EXPECT_TRUE(read_record(3).empty());
}

TEST_F(PlayTest, LeavingPlayReturnsToAttractMode) {
    add_level(1, WALK_LEVEL);
    add_movie(1, idle_movie(700));
    add_level(2, WALK_LEVEL);
    for (int key : {SDLK_q, SDLK_ESCAPE}) {
        TearDown();
        SetUp();
        add_level(1, WALK_LEVEL);
        add_movie(1, idle_movie(700));
        add_level(2, WALK_LEVEL);
        start();
        press(SDLK_F4);
        ASSERT_TRUE(playing());
        press(key);
        EXPECT_EQ(frame::MODE_ATTRACT, frame::current_mode_id()) << key;
        EXPECT_FALSE(shown().live_play);
        EXPECT_EQ(1, shown().level);  // level 1 has a movie to show
        EXPECT_EQ(700, shown().game.best_score);
    }
}

// The bottom row, where the player line stands and notes show; a cell never
// drawn reads as a blank.
std::string bottom_row() {
    std::string row = screen_text(32, 444, 72);
    for (char& c : row) c = c == '_' ? ' ' : c;
    return row;
}
// Centred as the player line is: its first character at 320 - 8 * (length / 2).
std::string centred(const std::string& text) {
    const size_t left = 36 - text.size() / 2;
    return std::string(left, ' ') + text + std::string(72 - left - text.size(), ' ');
}


// A jingle does not stop the frames: the play field stays up, keys are
// read while it plays, and five quick F8 presses move five levels.
TEST_F(PlayTest, FramesGoOnWhileAJinglePlaysAndNoLevelKeyIsLost) {
    for (int n = 1; n <= 7; ++n) add_level(n, WALK_LEVEL);
    start();
    open_audio(11025 / 4);  // a quarter of a second
    press(SDLK_F4);
    ASSERT_EQ(1, shown().level);

    press(SDLK_F8);
    EXPECT_EQ(1, shown().level);  // the jingle plays: the frame came back at once
    EXPECT_TRUE(platform::sound_busy());
    const std::string status = status_line();
    frames(3);
    EXPECT_EQ(status, status_line());  // the play field stays as it was
    for (int i = 0; i < 4; ++i) press(SDLK_F8);
    EXPECT_EQ(5, shown().level);
    play_out_jingle();
    frame();
    EXPECT_EQ(6, shown().level);
    EXPECT_TRUE(playing());
}

// A death's jingle holds everyone still; the restart follows its end.
TEST_F(PlayTest, TheDeathJingleHoldsTheGameAndTheRestartFollowsIt) {
    add_level(1, WALK_LEVEL);
    start();
    open_audio(11025 / 4);
    press(SDLK_F4);
    push_key_down(SDLK_RIGHT);
    frames(10);
    push_key_up(SDLK_RIGHT);
    const int x = hero().x;
    press(SDLK_k);
    frames(5);
    EXPECT_EQ(x, hero().x);  // not restarted yet, and nothing moves
    EXPECT_NE(0, shown().game.score + engine::movie_record_length(shown().game) - engine::MOVIE_FIRST_PAIR);
    play_out_jingle();
    frame();
    EXPECT_NE(x, hero().x);  // back at the start
    EXPECT_TRUE(shown().game.bonus_frozen);
}

// P pauses: nothing moves, the bonus stands, PAUSED shows under the field,
// and no tick is recorded; a move key goes on. The run with its pause in the
// middle replays to the score it made.
TEST_F(PlayTest, PauseStopsEverythingAndIsNotRecorded) {
    add_level(1, WALK_LEVEL);
    start();
    press(SDLK_F4);
    push_key_down(SDLK_RIGHT);
    frames(30);
    push_key_up(SDLK_RIGHT);
    press(SDLK_p);
    const int x = hero().x;
    const int bonus = shown().game.bonus;
    const int recorded = engine::movie_record_length(shown().game);
    const uint8_t last_count = shown().movie.bytes[recorded - 2];
    frames(150);
    EXPECT_EQ(x, hero().x);
    EXPECT_EQ(bonus, shown().game.bonus);
    EXPECT_EQ(recorded, engine::movie_record_length(shown().game));
    EXPECT_EQ(last_count, shown().movie.bytes[recorded - 2]);
    EXPECT_EQ(centred("PAUSED - P OR A MOVE KEY GOES ON"), bottom_row());

    // A move key goes on, and moves.
    push_key_down(SDLK_RIGHT);
    frames(3);
    EXPECT_GT(hero().x, x);
    EXPECT_EQ(centred("PLAYER:TESTER"), bottom_row());
    push_key_up(SDLK_RIGHT);

    // The Pause key and P again.
    press(SDLK_PAUSE);
    EXPECT_EQ(centred("PAUSED - P OR A MOVE KEY GOES ON"), bottom_row());
    press(SDLK_p);
    EXPECT_EQ(centred("PLAYER:TESTER"), bottom_row());

    const Summary s = walk_to_exit();
    EXPECT_GT(s.final_score, 20000);
    EXPECT_NE(std::string::npos, qxtool_verify().find(format("level 1: best %ld, replay passed", s.final_score)));
}

// The window losing the keyboard pauses play; attract mode goes on.
TEST_F(PlayTest, LosingTheWindowsFocusPauses) {
    add_level(1, WALK_LEVEL);
    start();
    ASSERT_TRUE(queue_window_focus(false, SDL_APPINPUTFOCUS));
    frame();
    EXPECT_EQ(centred("PLAYER:TESTER"), bottom_row());  // the demonstration is not paused
    press(SDLK_F4);
    push_key_down(SDLK_RIGHT);
    frames(5);
    ASSERT_TRUE(queue_window_focus(false, SDL_APPINPUTFOCUS));
    frame();
    const int x = hero().x;
    frames(20);
    EXPECT_EQ(x, hero().x);
    EXPECT_EQ(centred("PAUSED - P OR A MOVE KEY GOES ON"), bottom_row());
    push_key_up(SDLK_RIGHT);
}

// The volume keys work on the game screens: each step shows briefly under
// the field and is kept in the configuration; m mutes and brings it back.
TEST_F(PlayTest, VolumeKeysStepShowAndKeepTheLevel) {
    add_level(1, WALK_LEVEL);
    start();
    press(SDLK_F4);
    press(SDLK_MINUS);
    EXPECT_EQ(90, platform::volume());
    EXPECT_EQ(90, platform::mix_gain());  // no mixer device: the mixer itself plays softer
    EXPECT_EQ(centred("VOLUME 90"), bottom_row());
    EXPECT_NE(std::string::npos, read_file(install.user_file("qrmxrc")).find("volume=90\n"));
    press(SDLK_m);
    EXPECT_EQ(0, platform::volume());
    EXPECT_EQ(centred("SOUND OFF"), bottom_row());
    press(SDLK_m);
    EXPECT_EQ(90, platform::volume());
    press(SDLK_EQUALS);
    press(SDLK_EQUALS, KMOD_LSHIFT);  // "+"
    EXPECT_EQ(100, platform::volume());
    EXPECT_NE(std::string::npos, read_file(install.user_file("qrmxrc")).find("volume=100\n"));
    frames(flow::BOTTOM_NOTE_FRAMES);
    EXPECT_EQ(centred("PLAYER:TESTER"), bottom_row());

    // A level that cannot be kept still applies to this run, and says so.
    {
        FaultInjection full_disk(Fault::FULL_DISK, 0);
        press(SDLK_MINUS);
    }
    EXPECT_EQ(90, platform::volume());
    EXPECT_EQ(centred("VOLUME 90 NOT SAVED"), bottom_row());
    EXPECT_NE(std::string::npos, read_file(install.user_file("qrmxrc")).find("volume=100\n"));
}

// The status line names the best run's holder while a person plays too.
TEST_F(PlayTest, TheBestHolderShowsDuringPlay) {
    add_level(1, WALK_LEVEL);
    add_movie(1, idle_movie(700));
    start();
    press(SDLK_F4);
    ASSERT_TRUE(playing());
    frame();
    EXPECT_EQ("LEVEL 0001       BEST 00700  DEMO              BONUS 10000   SCORE 00000", status_line());
}

// A game controller on the desktop: its start button starts a game, the hat
// and the left stick (past its dead zone) move the hero, and its face
// buttons dig; the run records what the controller gave.
TEST_F(PlayTest, AGameControllerStartsMovesAndDigs) {
    add_level(1, WALK_LEVEL);
    start();
    ASSERT_TRUE(queue_joystick_button(true, 7));
    frame();
    ASSERT_TRUE(queue_joystick_button(false, 7));
    ASSERT_TRUE(playing());
    const int x = hero().x;
    ASSERT_TRUE(queue_joystick_hat(SDL_HAT_RIGHT));
    frames(6);
    EXPECT_GT(hero().x, x);
    ASSERT_TRUE(queue_joystick_hat(SDL_HAT_CENTERED));
    frames(12);  // the step under way ends
    const int stopped = hero().x;
    frames(3);
    EXPECT_EQ(stopped, hero().x);

    ASSERT_TRUE(queue_joystick_axis(0, -5000));  // within the dead zone
    frames(6);
    EXPECT_EQ(stopped, hero().x);
    ASSERT_TRUE(queue_joystick_axis(0, -30000));
    frames(6);
    EXPECT_LT(hero().x, stopped);
    ASSERT_TRUE(queue_joystick_axis(0, 0));
    frames(12);

    ASSERT_TRUE(queue_joystick_button(true, 2));
    frame();
    ASSERT_TRUE(queue_joystick_button(false, 2));
    const int pair = engine::movie_record_length(shown().game) - 2;
    EXPECT_EQ(engine::ACTION_DIG_LEFT, shown().movie.bytes[pair + 1]);
}

}  // namespace
