#include "flow/attract.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "archive/player_name.h"
#include "engine/actor.h"
#include "engine/movie.h"
#include "files/config.h"
#include "flow/jingle.h"
#include "flow/play.h"
#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "frame/shown_game.h"
#include "level_editor/level_editor.h"
#include "platform/sound.h"
#include "support/fault_injection.h"
#include "support/game_session.h"
#include "support/pushed_keys.h"
#include "support/queued_events.h"
#include "support/screen_text.h"

using namespace test_support;

namespace {

class AttractTest : public GameSession {
protected:
    bool in_attract() const { return in_mode(frame::MODE_ATTRACT); }
    bool in_menu() const { return in_mode(frame::MODE_MENU); }
    bool playing() const { return in_mode(frame::MODE_PLAY) && shown().live_play && shown().active; }
    static engine::Actor& hero() { return shown().game.actors[engine::HERO]; }
};

TEST_F(AttractTest, StartsOnTheBuiltInRunAndItsBestScore) {
    add_level(1, WALK_LEVEL);
    start();
    EXPECT_TRUE(in_attract());
    EXPECT_EQ(0, shown().level);
    EXPECT_FALSE(shown().live_play);
    frame();
    EXPECT_EQ("LEVEL 0000       BEST 43450  QUARRIMOX         BONUS 10000   SCORE 00000", status_line());
    EXPECT_EQ("PLAYER:TESTER", screen_text(320 - 8 * 6, 444, 13));
}

// The media layer's surface comes with whatever its memory held before (here
// made visible by the allocator's fill byte); the first screen must show none
// of it above the status line, beside the frame or below the player line.
TEST_F(AttractTest, TheFirstScreenHasNoStrayDotsOutsideWhatTheGameDraws) {
    mallopt(M_PERTURB, 0x5a);
    start();
    mallopt(M_PERTURB, 0);
    frame();
    auto blank = [](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (pixel(x, y) != 0) return testing::AssertionFailure() << "pixel " << x << "," << y;
            }
        }
        return testing::AssertionSuccess();
    };
    EXPECT_TRUE(blank(0, 0, 640, 24));     // above the status line
    EXPECT_TRUE(blank(0, 24, 32, 36));     // beside it
    EXPECT_TRUE(blank(608, 24, 640, 36));
    EXPECT_TRUE(blank(0, 36, 8, 444));     // beside the frame
    EXPECT_TRUE(blank(632, 36, 640, 444));
    // Below the player line only the invitation to play.
    EXPECT_TRUE(blank(0, 456, 640, 462));
    EXPECT_TRUE(blank(0, 474, 640, 480));
    EXPECT_TRUE(blank(0, 462, 176, 474));
    EXPECT_TRUE(blank(464, 462, 640, 474));
}

// The game's arrow stays out of the demonstration and of play: no square at
// the pointer reaches the display (sprites stand on even positions only).
TEST_F(AttractTest, NoPointerOnThePlayFieldInTheDemonstrationOrInPlay) {
    add_level(1, WALK_LEVEL);
    start();
    auto pointer_copied = [] {
        for (int i = 0; i < frame::state.presented.count; ++i) {
            if (frame::state.presented.rects[i].x == 309 && frame::state.presented.rects[i].y == 229) return true;
        }
        return false;
    };
    ASSERT_TRUE(queue_mouse_motion(321, 241));
    frame();
    EXPECT_FALSE(pointer_copied());
    press(SDLK_F1);
    ASSERT_TRUE(playing());
    frame();
    EXPECT_FALSE(pointer_copied());
}

TEST_F(AttractTest, SpaceShowsTheMenuAndEscapeRestartsTheDemonstration) {
    start();
    frames(400);
    const int x = hero().x, y = hero().y;
    const int32_t score = shown().game.score;
    EXPECT_GT(shown().game.movie_cursor, engine::MOVIE_FIRST_PAIR);

    press(SDLK_SPACE);
    ASSERT_TRUE(in_menu());
    EXPECT_FALSE(shown().active);
    const char* lines[] = {
        "PLAYER:TESTER",
        "",
        "F1,SPC    START GAME AT FIRST UNSOLVED LEVEL",
        "F2        GRAPHICS EDITOR",
        "F3        LEVEL EDITOR",
        "F4        START LEVEL 1",
        "L         CHOOSE A LEVEL",
        "F5        CHANGE PLAYER NAME",
        "F7        DEMO PREVIOUS LEVEL",
        "F8        DEMO NEXT LEVEL",
        "F10       REMAP MOVEMENT KEYS",
        "ESC       RETURN TO DEMO",
        "H         KEYS AND HELP",
        "ALT-X     EXIT GAME",
    };
    for (int i = 0; i < 14; ++i) {
        const std::string line = lines[i];
        EXPECT_EQ(line + "_", screen_text(100, 150 + 16 * i, static_cast<int>(line.size()) + 1)) << i;
    }
    EXPECT_EQ("_", screen_text(92, 150, 1));
    frames(50);  // nothing moves while the menu is shown
    EXPECT_TRUE(in_menu());

    // F7 and F8 are not menu keys.
    press(SDLK_F8);
    press(SDLK_F7);
    EXPECT_TRUE(in_menu());

    press(SDLK_ESCAPE);
    ASSERT_TRUE(in_attract());
    EXPECT_EQ(0, shown().level);
    EXPECT_EQ(engine::MOVIE_FIRST_PAIR, shown().game.movie_cursor);
    EXPECT_TRUE(shown().game.bonus_frozen);
    EXPECT_EQ(0, shown().game.score);
    // The same run from its start: the same place after the same frames.
    frames(400);
    EXPECT_EQ(x, hero().x);
    EXPECT_EQ(y, hero().y);
    EXPECT_EQ(score, shown().game.score);
}

TEST_F(AttractTest, DemonstrationCycleEndsAtTheFirstLevelWithoutAMovie) {
    for (int n = 1; n <= 4; ++n) add_level(n, WALK_LEVEL);
    add_movie(1, idle_movie(111));
    add_movie(2, idle_movie(222, 300));
    add_movie(3, idle_movie(333));  // level 3 has a movie but level 4 none: 0, 1, 2, 3, 0
    start();

    press(SDLK_F7);  // nothing before level 0
    EXPECT_EQ(0, shown().level);
    EXPECT_TRUE(in_attract());

    press(SDLK_F8);
    EXPECT_EQ(1, shown().level);
    frame();
    EXPECT_EQ("LEVEL 0001       BEST 00111  DEMO              BONUS 10000   SCORE 00000", status_line());

    // A run that ends without passing moves on all the same.
    frames(253);
    EXPECT_EQ(1, shown().level);
    frame();  // the 255th idle tick uses the movie up
    EXPECT_EQ(2, shown().level);
    press(SDLK_F7);
    EXPECT_EQ(1, shown().level);
    press(SDLK_F8);
    press(SDLK_F8);
    EXPECT_EQ(3, shown().level);
    press(SDLK_F8);
    EXPECT_EQ(0, shown().level);
    EXPECT_EQ(43450, shown().game.best_score);
}

TEST_F(AttractTest, AReplayWhoseHeroDiesMovesOn) {
    add_level(1, DEATH_LEVEL);
    std::vector<uint8_t> movie = idle_movie(900, 0);
    for (int i = 0; i < 4; ++i) movie.insert(movie.end(), {255, engine::ACTION_RIGHT});
    add_movie(1, movie);
    start();
    press(SDLK_F8);
    ASSERT_EQ(1, shown().level);
    int frames_run = 0;
    while (shown().level == 1 && frames_run < 1020) {
        frame();
        ++frames_run;
    }
    EXPECT_EQ(0, shown().level);  // no level 2: back to the built-in run
    EXPECT_LT(frames_run, 1020);          // long before the movie ran out
    EXPECT_TRUE(in_attract());
}

// The victory jingle belongs to a pass: a replay whose hero dies moves on
// at once and silently; one that passes plays it, the hero standing still,
// and the next demonstration follows its end.
TEST_F(AttractTest, OnlyAPassedReplayPlaysTheVictoryJingle) {
    add_level(1, DEATH_LEVEL);
    std::vector<uint8_t> movie = idle_movie(900, 0);
    for (int i = 0; i < 4; ++i) movie.insert(movie.end(), {255, engine::ACTION_RIGHT});
    add_movie(1, movie);
    start();
    open_audio(11025 / 4);
    press(SDLK_F8);
    ASSERT_EQ(1, shown().level);
    for (int i = 0; i < 1020 && shown().level == 1; ++i) frame();
    EXPECT_EQ(0, shown().level);
    EXPECT_FALSE(flow::jingle_pending());

    for (int i = 0; i < 6000 && shown().game.level_passed == 0; ++i) frame();
    ASSERT_NE(0, shown().game.level_passed);
    EXPECT_TRUE(flow::jingle_pending());
    EXPECT_TRUE(platform::sound_busy());
    const int hero_y = hero().y;
    frames(5);
    EXPECT_EQ(0, shown().level);
    EXPECT_EQ(hero_y, hero().y);
    platform::wait_sound();  // the jingle plays out
    frame();
    EXPECT_EQ(1, shown().level);
}

// The demonstration invites to play on the row below the player line, off
// the play field, blinking; the title menu has the game's name and its goal.
TEST_F(AttractTest, AttractModeSaysHowToStartAndTheMenuHasItsTitle) {
    start();
    frame();
    const std::string prompt = "PRESS SPACE FOR THE MENU, F1 TO PLAY";
    EXPECT_EQ(prompt, screen_text(176, 462, 36));
    frames(30);
    EXPECT_EQ(std::string(36, ' '), screen_text(176, 462, 36));
    frames(30);
    EXPECT_EQ(prompt, screen_text(176, 462, 36));

    press(SDLK_SPACE);
    ASSERT_TRUE(in_menu());
    const std::string goal = "COLLECT EVERY CRYSTAL, ESCAPE THE GOLEMS, CLIMB OUT AT THE TOP";
    EXPECT_EQ(goal, screen_text(320 - 8 * 31, 110, 62));
    // The title: large letters of brick across the top, nine of 32 x 48.
    int inked = 0;
    for (int y = 40; y < 88; ++y) {
        for (int x = 176; x < 464; ++x) inked += pixel(x, y) != 0;
    }
    EXPECT_GT(inked, 288 * 48 / 5);
    EXPECT_EQ(0, pixel(175, 60));
    EXPECT_EQ(0, pixel(464, 60));

    // The controller's start button starts a game from the menu too; the
    // play screen keeps nothing of the menu, nor of the demonstration's prompt.
    ASSERT_TRUE(queue_joystick_button(true, 7));
    frame();
    ASSERT_TRUE(playing());
    ASSERT_TRUE(queue_joystick_button(false, 7));
    auto top_band = [] {
        std::vector<int> pixels;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 640; ++x) pixels.push_back(pixel(x, y));
        }
        return pixels;
    };
    const std::vector<int> from_menu = top_band();
    press(SDLK_q);
    ASSERT_TRUE(in_attract());
    press(SDLK_F1);
    ASSERT_TRUE(playing());
    EXPECT_EQ(from_menu, top_band());
    EXPECT_EQ(std::string(36, '_'), screen_text(176, 462, 36));
}

TEST_F(AttractTest, TheBuiltInRunPassesAndTheNextDemonstrationFollows) {
    add_level(1, WALK_LEVEL);
    add_movie(1, idle_movie(500));
    start();
    int frames_run = 0;
    while (shown().level == 0 && frames_run < 6000) {
        frame();
        ++frames_run;
    }
    EXPECT_EQ(1, shown().level);
    EXPECT_EQ(4392, frames_run);  // passed on its last recorded tick
    EXPECT_TRUE(in_attract());
}

TEST_F(AttractTest, OtherKeysAreIgnoredInAttractMode) {
    start();
    for (int key : {SDLK_ESCAPE, SDLK_F5, SDLK_F10, SDLK_a}) {  // F2 opens the graphics editor
        press(key);
        EXPECT_TRUE(in_attract()) << key;
    }
}

TEST_F(AttractTest, F1StartsTheFirstUnsolvedLevel) {
    struct Case {
        const char* name;
        int solved;  // levels 1..solved have a movie
        bool from_menu;
        int expected;
    };
    const Case cases[] = {
        {"nothing solved", 0, false, 1},
        {"the first solved", 1, false, 2},
        {"everything solved", 3, false, 1},
        {"from the menu", 1, true, 2},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        for (int n = 1; n <= 3; ++n) add_level(n, WALK_LEVEL);
        for (int n = 1; n <= c.solved; ++n) add_movie(n, idle_movie(100 * n));
        start();
        if (c.from_menu) press(SDLK_SPACE);
        press(c.from_menu ? SDLK_SPACE : SDLK_F1);
        EXPECT_TRUE(playing()) << c.name;
        EXPECT_EQ(c.expected, shown().level) << c.name;
        EXPECT_EQ(0, shown().game.score) << c.name;
        EXPECT_TRUE(shown().game.bonus_frozen) << c.name;
    }
}

TEST_F(AttractTest, F4StartsTheCommandLineLevel) {
    struct Case {
        int start_level;
        bool from_menu;
        int expected;
    };
    const Case cases[] = {
        {1, false, 1},
        {0, false, 0},   // the built-in level
        {2, true, 2},
        {7, true, 1},    // no such level: level 1
        {9, false, 1},
        {-3, true, 1},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        add_level(1, WALK_LEVEL);
        add_level(2, DEATH_LEVEL);
        start(c.start_level);
        if (c.from_menu) {
            press(SDLK_SPACE);
            // The menu names the level F4 starts at.
            const std::string line = "F4        START LEVEL " + std::to_string(c.start_level);
            EXPECT_EQ(line + "_", screen_text(100, 150 + 16 * 5, static_cast<int>(line.size()) + 1)) << c.start_level;
        }
        press(SDLK_F4);
        EXPECT_TRUE(playing()) << c.start_level;
        EXPECT_EQ(c.expected, shown().level) << c.start_level;
        frame();
        char level_text[8];
        std::snprintf(level_text, sizeof level_text, "%04d", c.expected);
        EXPECT_EQ(std::string("LEVEL ") + level_text, status_line().substr(0, 10)) << c.start_level;
    }
}

TEST_F(AttractTest, F4WithoutAnyPlayableLevelPlaysTheBuiltInLevel) {
    start(5);
    press(SDLK_F4);
    EXPECT_TRUE(playing());
    EXPECT_EQ(0, shown().level);
}

TEST_F(AttractTest, F5ChangesAndStoresTheName) {
    start();
    press(SDLK_SPACE);
    press(SDLK_F5);
    press_all({{SDLK_BACKSPACE, 0}, {SDLK_BACKSPACE, 0}, {SDLK_BACKSPACE, 0}, {SDLK_BACKSPACE, 0},
                            {SDLK_BACKSPACE, 0}, {SDLK_BACKSPACE, 0}, {SDLK_z, KMOD_LSHIFT}, {SDLK_e, 0}, {SDLK_d, 0},
                            {SDLK_RETURN, 0}});
    EXPECT_STREQ("Zed", archive::player_name);
    EXPECT_TRUE(in_menu());
    EXPECT_EQ("PLAYER:ZED_", screen_text(100, 150, 11));
    // The whole field: the text, its end, and what the old name left behind it.
    EXPECT_EQ(std::string("Zed\0er\0\0\0\0\0\0\0\0\0\0", 16), read_file(install.user_file("player.nam")));
    struct stat st;
    ASSERT_EQ(0, stat(install.user_file("player.nam").c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);

    // Escape keeps the name, and the file is written all the same.
    std::remove(install.user_file("player.nam").c_str());
    press(SDLK_F5);
    press_all({{SDLK_x, 0}, {SDLK_ESCAPE, 0}});
    EXPECT_STREQ("Zed", archive::player_name);
    EXPECT_EQ(16u, read_file(install.user_file("player.nam")).size());
    EXPECT_EQ("F1,SPC", screen_text(100, 182, 6));  // the menu is back
}

TEST_F(AttractTest, F10RemapsAndWritesTheConfiguration) {
    start();
    press(SDLK_SPACE);
    press(SDLK_F10);
    press_all({{SDLK_w, 0}, {SDLK_s, 0}, {SDLK_a, 0}, {SDLK_d, 0}, {SDLK_ESCAPE, 0}, {SDLK_e, 0}});
    EXPECT_TRUE(in_menu());
    EXPECT_EQ('w', files::settings.upkey);
    EXPECT_EQ('d', files::settings.rightkey);
    EXPECT_EQ(406, files::settings.digleftkey);  // Escape kept Home
    EXPECT_EQ('e', files::settings.digrightkey);
    const std::string config = read_file(install.user_file("qrmxrc"));
    EXPECT_NE(std::string::npos, config.find("upkey=77\n")) << config;
    EXPECT_NE(std::string::npos, config.find("digleftkey=196\n")) << config;
    EXPECT_NE(std::string::npos, config.find("digrightkey=65\n")) << config;
    EXPECT_EQ("F10       REMAP", screen_text(100, 310, 15));  // the menu is back
}

TEST_F(AttractTest, AFailedSaveOfTheNameOrTheKeysIsShownUnderTheMenu) {
    const std::string old_name("Old\0\0\0\0\0\0\0\0\0\0\0\0\0", 16);
    write_file(install.user_file("player.nam"), old_name);
    start();
    const std::string old_config = read_file(install.user_file("qrmxrc"));
    press(SDLK_SPACE);
    {
        FaultInjection full_disk(Fault::FULL_DISK, 0);
        press(SDLK_F5);
        press_all({{SDLK_x, 0}, {SDLK_RETURN, 0}});
    }
    const std::string name_notice = "THE PLAYER NAME COULD NOT BE SAVED: SEE ERROR.LOG";
    EXPECT_EQ(name_notice, screen_text(320 - 8 * (name_notice.size() / 2), 422, name_notice.size()));
    EXPECT_STREQ("Oldx", archive::player_name);  // it lasts for this run
    EXPECT_EQ(old_name, read_file(install.user_file("player.nam")));
    {
        FaultInjection full_disk(Fault::FULL_DISK, 0);
        press(SDLK_F10);
        press_all({{SDLK_w, 0}, {SDLK_s, 0}, {SDLK_a, 0}, {SDLK_d, 0}, {SDLK_ESCAPE, 0}, {SDLK_e, 0}});
    }
    const std::string keys_notice = "THE KEYS COULD NOT BE SAVED: SEE ERROR.LOG";
    EXPECT_EQ(keys_notice, screen_text(320 - 8 * (keys_notice.size() / 2), 422, keys_notice.size()));
    EXPECT_EQ('w', files::settings.upkey);
    EXPECT_EQ(old_config, read_file(install.user_file("qrmxrc")));
}

TEST_F(AttractTest, F3OpensTheLevelEditorFromAttractModeAndTheMenu) {
    for (bool from_menu : {false, true}) {
        TearDown();
        SetUp();
        add_level(1, WALK_LEVEL);
        start();
        if (from_menu) press(SDLK_SPACE);
        press(SDLK_F3);
        EXPECT_EQ(frame::MODE_LEVEL_EDITOR, frame::current_mode_id()) << from_menu;
        EXPECT_FALSE(shown().active) << from_menu;
    }
}

}  // namespace

namespace {

// The demonstration's prompt says how to play; a level watched from the
// level select says which level it is and how to come back.
TEST_F(AttractTest, TheWatchedLevelsPromptIsItsOwn) {
    const std::string demonstration = "PRESS SPACE FOR THE MENU, F1 TO PLAY";
    const std::string watching = "WATCHING LEVEL 1 - ANY KEY RETURNS";
    add_level(1, WALK_LEVEL);
    add_movie(1, walk_run());
    add_level(2, WALK_LEVEL);
    start();
    EXPECT_EQ(demonstration, centred_screen_text(462, static_cast<int>(demonstration.size())));
    press(SDLK_l);
    ASSERT_TRUE(in_mode(frame::MODE_LEVEL_SELECT));
    press(SDLK_LEFT);  // level 1, which has a run
    press(SDLK_w);
    ASSERT_TRUE(in_mode(frame::MODE_ATTRACT));
    ASSERT_EQ(1, shown().level);
    EXPECT_EQ(watching, centred_screen_text(462, static_cast<int>(watching.size())));
    press(SDLK_ESCAPE);
    EXPECT_TRUE(in_mode(frame::MODE_LEVEL_SELECT));
}

}  // namespace
