// What play tells a person through the frame loop: the key line of a new
// player's attempt, a death shown before the restart (with the move key held
// at the death moving nothing afterwards), and an archive gone while the
// game runs, which never sends play to the built-in level.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/actor.h"
#include "files/config.h"
#include "flow/death_show.h"
#include "frame/play_sprites.h"
#include "frame/sprites.h"
#include "support/game_session.h"
#include "support/queued_events.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"

using namespace test_support;

namespace {

constexpr int LOWER_ROW_Y = 462;
constexpr int BOTTOM_ROW_Y = 444;
// With the player's own left key, A.
const std::string KEY_LINE = "UP/DOWN/A/RIGHT MOVE   HOME/DELETE DIG   P PAUSE   K RESTART";
const std::string ARCHIVE_NOTE = "THE LEVELS CANNOT BE READ: SEE ERROR.LOG";

std::string centred_row(int y, const std::string& expected) {
    return centred_screen_text(y, static_cast<int>(expected.size()));
}
bool blank(const std::string& text) { return text.find_first_not_of(" _") == std::string::npos; }

class PlayFeedbackTest : public GameSession {
protected:
    static engine::Actor& hero() { return shown().game.actors[engine::HERO]; }
    bool playing() const { return in_mode(frame::MODE_PLAY) && shown().live_play && shown().active; }
};

TEST_F(PlayFeedbackTest, TheKeyLineShowsForANewPlayerAndOnLevelOneUntilTheFirstMove) {
    const struct {
        const char* who;
        int passed;  // the level the player has passed, 0 for none
        int level;   // started with F4
        bool line;
    } cases[] = {
        {"a new player, on any level", 0, 2, true},
        {"level 1 not passed yet", 2, 1, true},
        {"level 1 passed", 1, 1, false},
        {"a player who has passed a level, elsewhere", 1, 2, false},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        add_level(1, WALK_LEVEL);
        add_level(2, WALK_LEVEL);
        if (c.passed != 0) add_movie(c.passed, walk_run());
        files::settings.leftkey = 'a';
        ASSERT_TRUE(files::write_config(install.user_file("qrmxrc").c_str()));
        start(c.level);
        press(SDLK_F4);
        ASSERT_TRUE(playing()) << c.who;
        ASSERT_EQ(c.level, shown().level);
        frame();
        if (!c.line) {
            EXPECT_TRUE(blank(centred_row(LOWER_ROW_Y, KEY_LINE))) << c.who << ": " << centred_row(LOWER_ROW_Y, KEY_LINE);
            continue;
        }
        EXPECT_EQ(KEY_LINE, centred_row(LOWER_ROW_Y, KEY_LINE)) << c.who;
        frames(20);
        EXPECT_EQ(KEY_LINE, centred_row(LOWER_ROW_Y, KEY_LINE)) << c.who << ": it waits for the first move";
        push_key_down(SDLK_RIGHT);
        frame();
        push_key_up(SDLK_RIGHT);
        EXPECT_FALSE(shown().game.bonus_frozen);
        EXPECT_TRUE(blank(centred_row(LOWER_ROW_Y, KEY_LINE))) << c.who << ": gone with the first move";
    }
}

TEST_F(PlayFeedbackTest, ADeathIsShownAndTheKeyHeldAtItDoesNotMoveTheNewAttempt) {
    add_level(1, WALK_LEVEL);
    add_level(2, DEATH_LEVEL);
    start(2);
    press(SDLK_F4);
    ASSERT_TRUE(playing());
    const int start_x = hero().x;

    push_key_down(SDLK_RIGHT);  // into the golem, and held on
    for (int i = 0; i < 1000 && shown().game.hero_died == 0; ++i) frame();
    ASSERT_NE(0, shown().game.hero_died);
    const int died_x = hero().x;
    const int golem_x = shown().game.actors[1].x;

    // Held still for a second at least, the digger flashing and CAUGHT under
    // the field; then the level starts again.
    bool digger_shown = false;
    bool digger_hidden = false;
    int frames_shown = 0;
    while (frames_shown < 5 * flow::DEATH_SHOW_FRAMES && shown().game.hero_died != 0) {
        EXPECT_EQ("CAUGHT", centred_row(BOTTOM_ROW_Y, "CAUGHT")) << frames_shown;
        EXPECT_EQ(golem_x, shown().game.actors[1].x) << "nothing moves meanwhile";
        EXPECT_EQ(died_x, hero().x);
        const frame::SpriteSlot* digger = frame::play_sprite(engine::HERO);
        ASSERT_NE(nullptr, digger);
        ((digger->flags & frame::SPRITE_VISIBLE) != 0 ? digger_shown : digger_hidden) = true;
        frame();
        frames_shown += 1;
    }
    EXPECT_GE(frames_shown, flow::DEATH_SHOW_FRAMES);
    EXPECT_LT(frames_shown, 2 * flow::DEATH_SHOW_FRAMES) << "without sound the second is all";
    EXPECT_TRUE(digger_shown);
    EXPECT_TRUE(digger_hidden);
    ASSERT_EQ(0, shown().game.hero_died);
    EXPECT_EQ("PLAYER:TESTER", centred_row(BOTTOM_ROW_Y, "PLAYER:TESTER"));

    // Right is still held from before the death: the digger waits for a press.
    frames(30);
    EXPECT_EQ(start_x, hero().x);
    EXPECT_TRUE(shown().game.bonus_frozen);
    push_key_up(SDLK_RIGHT);
    frame();
    push_key_down(SDLK_RIGHT);
    frames(6);
    push_key_up(SDLK_RIGHT);
    EXPECT_GT(hero().x, start_x);
}

TEST_F(PlayFeedbackTest, AVanishedArchiveNeverStartsLevelZero) {
    const struct {
        const char* what;
        void (*harm)(const std::string& archive);
    } cases[] = {
        {"removed", [](const std::string& archive) { std::remove(archive.c_str()); }},
        {"replaced by bytes that are no archive", [](const std::string& archive) { write_file(archive, "not levels"); }},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        add_level(1, WALK_LEVEL);
        add_level(2, WALK_LEVEL);
        start();
        const std::string levels = read_file(archive_path());
        c.harm(archive_path());

        // F1 in the demonstration, Space, F1 and F4 in the menu: the screen stays and says why.
        press(SDLK_F1);
        EXPECT_TRUE(in_mode(frame::MODE_ATTRACT)) << c.what;
        EXPECT_EQ(ARCHIVE_NOTE, centred_row(BOTTOM_ROW_Y, ARCHIVE_NOTE)) << c.what;
        press(SDLK_SPACE);
        for (int key : {SDLK_SPACE, SDLK_F1, SDLK_F4}) {
            press(key);
            EXPECT_TRUE(in_mode(frame::MODE_MENU)) << c.what << ", key " << key;
            EXPECT_EQ(ARCHIVE_NOTE, centred_row(BOTTOM_ROW_Y, ARCHIVE_NOTE)) << c.what << ", key " << key;
        }
        EXPECT_NE(std::string::npos, read_file(install.user_file("ERROR.LOG")).find("the levels cannot be read"))
            << c.what;

        // In play, the next level cannot be had: the level played is kept.
        write_file(archive_path(), levels);
        press(SDLK_F1);
        ASSERT_TRUE(playing()) << c.what;
        ASSERT_EQ(1, shown().level);
        c.harm(archive_path());
        press(SDLK_F8);
        EXPECT_TRUE(playing()) << c.what;
        EXPECT_EQ(1, shown().level) << c.what;
        EXPECT_TRUE(shown().game.bonus_frozen);
        EXPECT_EQ(ARCHIVE_NOTE, centred_row(BOTTOM_ROW_Y, ARCHIVE_NOTE)) << c.what;
        EXPECT_EQ("LEVEL 0001", status_line().substr(0, 10)) << c.what;

        // Enter in the level select keeps the select and says why.
        write_file(archive_path(), levels);
        press(SDLK_q);
        press(SDLK_SPACE);
        press(SDLK_l);
        ASSERT_TRUE(in_mode(frame::MODE_LEVEL_SELECT)) << c.what;
        c.harm(archive_path());
        press(SDLK_RETURN);
        EXPECT_TRUE(in_mode(frame::MODE_LEVEL_SELECT)) << c.what;
        EXPECT_EQ(ARCHIVE_NOTE, centred_row(BOTTOM_ROW_Y, ARCHIVE_NOTE)) << c.what;
    }
}

}  // namespace
