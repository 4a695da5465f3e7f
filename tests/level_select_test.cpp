// The level select through the frame loop: where it opens, moving by keys and
// by the pointer, and playing or watching the level chosen.
#include "flow/level_select.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/import_command.h"
#include "archive/level_archive.h"
#include "archive/pack_notes.h"
#include "engine/level.h"
#include "support/engine_fixture.h"
#include "support/fault_injection.h"
#include "support/game_session.h"
#include "support/pushed_keys.h"
#include "support/scratch_dir.h"
#include "support/tool_run.h"
#include "support/queued_events.h"
#include "support/screen_text.h"

using namespace test_support;

namespace {

// A page holds twelve levels, in rows of four. Fourteen leave two on the second page, enough to
// test paging onto a level that is there and past the last one.
constexpr int LEVELS = 14;  // a second page
constexpr int DETAILS_Y = 398;
constexpr int MENU_PROGRESS_Y = 390;

// A line drawn centred on the screen, as the screen shows it.
std::string centred_text(int y, const std::string& expected) {
    // Reads just the stretch that a line of the expected length would fill when centred. A line of
    // another length comes back shifted or cut, so it differs from what was expected.
    return centred_screen_text(y, static_cast<int>(expected.size()));
}

class LevelSelectTest : public GameSession {
protected:
    // Levels 1 to 14, of which the player has passed `passed`.
    void start_with_passed(int passed) {
        // All levels have the same layout, so these tests tell them apart by number alone.
        for (int n = 1; n <= LEVELS; ++n) add_level(n, WALK_LEVEL);
        for (int n = 1; n <= passed; ++n) add_movie(n, walk_run());
        // Last, so that the game finds the levels and runs already in the archive when it starts.
        start();
    }
    // Space leads from the opening demonstration to the menu, and L from there to the select. A
    // failed assertion here ends this helper, not the test.
    void open_from_menu() {
        press(SDLK_SPACE);
        press(SDLK_l);
        ASSERT_TRUE(in_mode(frame::MODE_LEVEL_SELECT));
    }
    // The line under the page names the level under the cursor.
    static testing::AssertionResult cursor_on(int level) {
        const std::string expected = "LEVEL " + std::to_string(level);
        const std::string shown_text = centred_text(DETAILS_Y, expected);
        if (shown_text == expected) return testing::AssertionSuccess();
        // Shows the whole row of 80 characters, since the centred piece may be a mere fragment of
        // what is really there.
        return testing::AssertionFailure() << "the details line shows " << screen_text(0, DETAILS_Y, 80);
    }
};

TEST_F(LevelSelectTest, TheMenuCountsThePassedLevelsAndTheSelectOpensOnTheFirstNotPassed) {
    start_with_passed(2);
    press(SDLK_SPACE);
    EXPECT_EQ("2 OF 14 PASSED", centred_text(MENU_PROGRESS_Y, "2 OF 14 PASSED"));
    press(SDLK_l);
    ASSERT_TRUE(in_mode(frame::MODE_LEVEL_SELECT));
    // Levels 1 and 2 have runs, so the cursor starts on 3.
    EXPECT_TRUE(cursor_on(3));
    EXPECT_EQ("< PACK 1 OF 1: YOUR LEVELS   2 OF 14 PASSED >",
              centred_text(6, "< PACK 1 OF 1: YOUR LEVELS   2 OF 14 PASSED >"));
}

TEST_F(LevelSelectTest, KeysMoveTheCursorAndPagesAndEnterPlaysTheLevelUnderIt) {
    start_with_passed(0);
    open_from_menu();
    const struct {
        int key;
        int level;
    } moves[] = {
        {SDLK_RIGHT, 2}, {SDLK_DOWN, 6}, {SDLK_LEFT, 5}, {SDLK_UP, 1}, {SDLK_UP, 1},  // nothing above the top row
        {SDLK_PAGEDOWN, 13}, {SDLK_PAGEDOWN, 14}, {SDLK_PAGEUP, 2},
    };
    // Each key starts from where the last one left the cursor. Down adds a row of 4 (2 to 6) and
    // Page Down a page of 12 (1 to 13); the next Page Down would reach 25 and stops at the last
    // level, 14, from which Page Up goes back to 2.
    for (const auto& m : moves) {
        press(m.key);
        EXPECT_TRUE(cursor_on(m.level)) << "after key " << m.key << ", expected level " << m.level;
    }
    press(SDLK_RETURN);
    EXPECT_TRUE(in_mode(frame::MODE_PLAY));
    EXPECT_EQ(2, shown().level);
    // Tells playing from watching, as both show a level by its number.
    EXPECT_TRUE(shown().live_play);
}

TEST_F(LevelSelectTest, ThePointerMovesTheCursorAndAClickPlaysTheLevelClicked) {
    start_with_passed(0);
    open_from_menu();
    // The third card of the second row: level 7.
    const int x = 2 * 160 + 80;
    // Cards are 160 wide and rows 128 high, starting at y 24. The point (400, 192) is in the third
    // column of the second row: 4 + 3 = 7.
    const int y = 24 + 128 + 40;
    queue_mouse_motion(x, y);
    // The motion gets a frame of its own, so the cursor is seen to follow the pointer before any
    // button is pressed.
    frame();
    EXPECT_TRUE(cursor_on(7));
    queue_mouse_button(true, SDL_BUTTON_LEFT, x, y);
    queue_mouse_button(false, SDL_BUTTON_LEFT, x, y);
    frame();
    EXPECT_TRUE(in_mode(frame::MODE_PLAY));
    EXPECT_EQ(7, shown().level);
}

TEST_F(LevelSelectTest, WWatchesTheLevelsRunAndAKeyComesBackToTheSameLevel) {
    // With three levels passed the select opens on 4, so one step left reaches a level that has a
    // run.
    start_with_passed(3);
    open_from_menu();
    press(SDLK_LEFT);  // level 3, which has a run
    ASSERT_TRUE(cursor_on(3));
    press(SDLK_w);
    EXPECT_TRUE(in_mode(frame::MODE_ATTRACT));
    EXPECT_EQ(3, shown().level);
    EXPECT_FALSE(shown().live_play);
    frames(5);
    EXPECT_TRUE(in_mode(frame::MODE_ATTRACT));  // the run goes on until a key
    press(SDLK_ESCAPE);
    // Escape ends the watching and returns to the select it was started from; it takes a second
    // Escape to reach the menu.
    EXPECT_TRUE(in_mode(frame::MODE_LEVEL_SELECT));
    EXPECT_TRUE(cursor_on(3));
    press(SDLK_ESCAPE);
    EXPECT_TRUE(in_mode(frame::MODE_MENU));
}

TEST_F(LevelSelectTest, AWatchedRunThatPassesComesBackToTheSelect) {
    start_with_passed(1);
    open_from_menu();
    press(SDLK_LEFT);
    ASSERT_TRUE(cursor_on(1));
    press(SDLK_w);
    ASSERT_TRUE(in_mode(frame::MODE_ATTRACT));
    // Stops as soon as the mode changes. The limit, 50 frames past the length of the run, turns a
    // run that never ends into a failure instead of a hang.
    for (int i = 0; i < WALK_RUN_TICKS + 50 && in_mode(frame::MODE_ATTRACT); ++i) frame();
    EXPECT_TRUE(in_mode(frame::MODE_LEVEL_SELECT));
    EXPECT_TRUE(cursor_on(1));
}

}  // namespace

namespace {

class MenuClickTest : public GameSession {};

// A click on a line of the title menu does what the line's key does.
TEST_F(MenuClickTest, AClickOnAMenuLineActsAsItsKey) {
    constexpr int FIRST_LINE_Y = 150 + 16;  // under the player line
    const struct {
        int line;  // counted from the blank line under the player line
        frame::ModeId mode;
    } cases[] = {
        {4, frame::MODE_PLAY},          // F4, start level 1
        {5, frame::MODE_LEVEL_SELECT},  // L
        {10, frame::MODE_ATTRACT},      // Escape
        {0, frame::MODE_MENU},          // the blank line does nothing
    };
    add_level(1, WALK_LEVEL);
    start();
    for (const auto& c : cases) {
        // Brings the game back to the menu after the previous case. The select needs two Escapes,
        // to the menu and on to the demonstration, from which Space opens the menu. The mode is
        // checked before each Escape, as one too many would go to the demonstration itself.
        if (!in_mode(frame::MODE_MENU)) {
            if (!in_mode(frame::MODE_ATTRACT)) press(SDLK_ESCAPE);
            if (!in_mode(frame::MODE_ATTRACT)) press(SDLK_ESCAPE);
            press(SDLK_SPACE);
        }
        ASSERT_TRUE(in_mode(frame::MODE_MENU)) << c.line;
        const int y = FIRST_LINE_Y + 16 * c.line + 6;
        queue_mouse_motion(200, y);
        queue_mouse_button(true, SDL_BUTTON_LEFT, 200, y);
        queue_mouse_button(false, SDL_BUTTON_LEFT, 200, y);
        frame();
        // The blank line is tried last and from the menu, so staying there is the result expected
        // of it.
        EXPECT_TRUE(in_mode(c.mode)) << "line " << c.line;
    }
}

}  // namespace

namespace {

constexpr int STRIP_Y = 6;
constexpr int NOTE_ROW_Y = 444;
// The first level's row in the progress table; the following rows are 16 pixels apart.
constexpr int TABLE_FIRST_ROW_Y = 50;

// Your levels (two walk levels, the first passed) beside an imported pack of
// three named levels in the packs folder, whose third has a run of its own.
class LevelPackSelectTest : public GameSession {
protected:
    // The packs folder has to exist before write_imported_pack puts its archive there.
    void SetUp() override {
        GameSession::SetUp();
        std::filesystem::create_directory(install.user_file("packs"));
    }
    // run_level picks the one level of the imported pack that has a run. With the default 3 the
    // pack counts 1 of 3 passed and opens on level 1. Both archives are written before the game
    // starts.
    void start_with_two_packs(int run_level = 3) {
        add_level(1, WALK_LEVEL);
        add_level(2, WALK_LEVEL);
        add_movie(1, walk_run());
        write_imported_pack(run_level);
        start();
    }
    std::string imported_path() const { return install.user_file("packs/stones.qxl"); }

    // The run (the walk's, or the idle one on the trap) at `run_level`.
    void write_imported_pack(int run_level) {
        uint8_t records[3][engine::LEVEL_RECORD_BYTES];
        // The trap level has enemies and the walk level has none. The tests use enemy_count to
        // tell level 1 of this pack from level 1 of the player's, which the number alone cannot
        // do.
        pack_rows(DEATH_LEVEL.data(), records[0]);
        pack_rows(WALK_LEVEL.data(), records[1]);
        pack_rows(WALK_LEVEL.data(), records[2]);
        records[2][0] ^= 0x10;  // a ladder more in the corner: another level than the second
        // The run has to belong to the level it is stored with: standing idle with a score of 777
        // for the trap, the walk for the other two.
        const std::vector<uint8_t> run = run_level == 1 ? idle_movie(777) : walk_run();
        // The run's record follows from the level: 5 for level 3, 1 for level 1. In the second
        // case it comes last in the list although its number is lower than others before it.
        const archive::RecordWrite writes[] = {
            {0, records[0], engine::LEVEL_RECORD_BYTES},
            {2, records[1], engine::LEVEL_RECORD_BYTES},
            {4, records[2], engine::LEVEL_RECORD_BYTES},
            {2 * run_level - 1, run.data(), static_cast<int>(run.size())},
        };
        static archive::PackNotes notes;
        // The struct is static and keeps its contents between calls, so it is emptied before it is
        // filled again.
        notes = archive::PackNotes{};
        std::snprintf(notes.title, sizeof notes.title, "THREE STONES");
        std::snprintf(notes.level_names[0], sizeof notes.level_names[0], "TRAP");
        std::snprintf(notes.level_names[1], sizeof notes.level_names[1], "WALK");
        std::snprintf(notes.level_names[2], sizeof notes.level_names[2], "CORNER");
        static uint8_t trailer[archive::TRAILER_CAPACITY];
        const int trailer_length = archive::format_pack_notes(notes, trailer);
        ASSERT_EQ(archive::WRITE_DONE, archive::write_new_archive(imported_path().c_str(), writes, 4, trailer,
                                                                  trailer_length));
    }
    void open_select() {
        press(SDLK_SPACE);
        press(SDLK_l);
        ASSERT_TRUE(in_mode(frame::MODE_LEVEL_SELECT));
    }
    static std::string strip(const std::string& expected) { return centred_text(STRIP_Y, expected); }
    static std::string details(const std::string& expected) { return centred_text(DETAILS_Y, expected); }
    // The motion is queued first so that the button goes down with the pointer already in place;
    // one frame then takes in all three events.
    void click(int x, int y) {
        queue_mouse_motion(x, y);
        queue_mouse_button(true, SDL_BUTTON_LEFT, x, y);
        queue_mouse_button(false, SDL_BUTTON_LEFT, x, y);
        frame();
    }
    // Plays the walk level out as a person would, up to the summary, and
    // takes the summary away.
    void walk_out() {
        // The key stays down until all objects are collected, for at most 500 frames. The 20
        // frames after that carry the player on a little before the climb.
        push_key_down(SDLK_RIGHT);
        for (int i = 0; i < 500 && shown().game.objects_left > 0; ++i) frame();
        frames(20);
        push_key_up(SDLK_RIGHT);
        // Right is let go before Up is pressed, so the two are never held together. The climb also
        // has a limit, and the assertion after it catches a walk that did not get out.
        push_key_down(SDLK_UP);
        for (int i = 0; i < 800 && !in_mode(frame::MODE_SUMMARY); ++i) frame();
        push_key_up(SDLK_UP);
        ASSERT_TRUE(in_mode(frame::MODE_SUMMARY));
        press(SDLK_SPACE);
    }
    // Reads the score from the first four bytes, lowest first: 09 03 00 00 gives 9 + 3 * 256 =
    // 777. Going through uint8_t keeps bytes of 0x80 and above from turning negative. A missing
    // run gives 0, so a score above 0 also proves that a run is there.
    static int32_t score_in(const std::string& movie) {
        if (movie.size() < 4) return 0;
        return static_cast<int32_t>(static_cast<uint8_t>(movie[0]) | static_cast<uint8_t>(movie[1]) << 8 |
                                    static_cast<uint8_t>(movie[2]) << 16 | static_cast<uint8_t>(movie[3]) << 24);
    }
    // A record that is absent or cannot be read gives an empty string, which score_in turns into
    // 0.
    std::string record_of(const std::string& path, int record) const {
        std::vector<uint8_t> bytes(engine::MOVIE_BUFFER_BYTES);
        const int got = archive::read_archive_record(path.c_str(), record, bytes.data(), static_cast<int>(bytes.size()));
        return got > 0 ? std::string(bytes.begin(), bytes.begin() + got) : std::string();
    }
};

TEST_F(LevelPackSelectTest, SwitchingThePackShowsItsLevelsAndProgressAndTheMenuAndF1Follow) {
    start_with_two_packs();
    open_select();
    EXPECT_EQ("< PACK 1 OF 2: YOUR LEVELS   1 OF 2 PASSED >", strip("< PACK 1 OF 2: YOUR LEVELS   1 OF 2 PASSED >"));
    EXPECT_EQ("LEVEL 2", details("LEVEL 2"));
    const struct {
        int key;  // 0: a click on the strip's right half
        const char* strip;
        const char* details;  // the first level not passed
    } switches[] = {
        {SDLK_TAB, "< PACK 2 OF 2: THREE STONES   1 OF 3 PASSED >", "LEVEL 1 TRAP"},
        {SDLK_RIGHTBRACKET, "< PACK 1 OF 2: YOUR LEVELS   1 OF 2 PASSED >", "LEVEL 2"},  // round again
        {SDLK_LEFTBRACKET, "< PACK 2 OF 2: THREE STONES   1 OF 3 PASSED >", "LEVEL 1 TRAP"},
        {0, "< PACK 1 OF 2: YOUR LEVELS   1 OF 2 PASSED >", "LEVEL 2"},
        {SDLK_TAB, "< PACK 2 OF 2: THREE STONES   1 OF 3 PASSED >", "LEVEL 1 TRAP"},
    };
    // The steps run on from one another: with two packs, going forward from the second wraps to
    // the first and going back from the first wraps to the second. Each switch also moves the
    // cursor to that pack's first level not passed, 2 in the player's and 1 in the imported one.
    for (const auto& s : switches) {
        if (s.key != 0) {
            press(s.key);
        } else {
            click(500, STRIP_Y + 4);
        }
        EXPECT_EQ(s.strip, strip(s.strip)) << "after key " << s.key;
        EXPECT_EQ(s.details, details(s.details)) << "after key " << s.key;
    }
    // The pack shown is the game's pack now: the menu counts it, F1 plays it.
    press(SDLK_ESCAPE);
    ASSERT_TRUE(in_mode(frame::MODE_MENU));
    EXPECT_EQ("1 OF 3 PASSED", centred_text(MENU_PROGRESS_Y, "1 OF 3 PASSED"));
    press(SDLK_F1);
    ASSERT_TRUE(in_mode(frame::MODE_PLAY));
    EXPECT_EQ(1, shown().level);
    // Level number 1 exists in both packs, so the path and the enemies below settle which of them
    // is being played.
    EXPECT_EQ(imported_path(), shown().pack.path);
    EXPECT_NE(0, shown().game.enemy_count) << "the pack's first level, not the player's";
}

TEST_F(LevelPackSelectTest, APackRemovedWhileTheGameRunsGivesWayToTheFirstPack) {
    start_with_two_packs();
    open_select();
    press(SDLK_TAB);
    press(SDLK_ESCAPE);
    // The imported pack is still the chosen one when its file goes. The game learns of it when the
    // select is opened again.
    std::filesystem::remove(imported_path());
    press(SDLK_l);
    ASSERT_TRUE(in_mode(frame::MODE_LEVEL_SELECT));
    EXPECT_EQ("< PACK 1 OF 1: YOUR LEVELS   1 OF 2 PASSED >", strip("< PACK 1 OF 1: YOUR LEVELS   1 OF 2 PASSED >"));
    press(SDLK_RETURN);
    EXPECT_TRUE(in_mode(frame::MODE_PLAY));
    // The cursor has also moved to the first level not passed of the pack that took over, not
    // stayed on the removed pack's level 1.
    EXPECT_EQ(2, shown().level);
    EXPECT_EQ(archive_path(), shown().pack.path);
}

TEST_F(LevelPackSelectTest, TheDemonstrationReplaysTheCurrentPacksRuns) {
    // The run goes to level 1 this time, so both packs have a run for the same number and the
    // replay must choose between them.
    start_with_two_packs(1);
    press(SDLK_F8);
    EXPECT_EQ(1, shown().level);
    EXPECT_EQ(0, shown().game.enemy_count) << "your level 1 first";
    open_select();
    press(SDLK_TAB);
    // The first Escape goes from the select to the menu, the second from the menu to the
    // demonstration.
    press(SDLK_ESCAPE);
    press(SDLK_ESCAPE);
    ASSERT_TRUE(in_mode(frame::MODE_ATTRACT));
    // Goes back to level 0, so that F8 has to arrive at level 1 anew, now from the chosen pack.
    press(SDLK_F7);
    ASSERT_EQ(0, shown().level);
    press(SDLK_F8);
    EXPECT_EQ(1, shown().level);
    EXPECT_FALSE(shown().live_play);
    EXPECT_NE(0, shown().game.enemy_count) << "the pack's level 1";
    // The score given to the idle run, which shows that the best comes from the imported pack as
    // well.
    EXPECT_EQ(777, shown().game.best_score);
}

TEST_F(LevelPackSelectTest, APassFromAPackStoresItsBestInThatPackAndTheTableShowsIt) {
    start_with_two_packs();
    // Compared after the pass, to show that a best earned in another pack changes no byte of the
    // player's archive.
    const std::string your_levels_before = read_file(archive_path());
    open_select();
    press(SDLK_TAB);
    press(SDLK_RIGHT);  // level 2, the walk
    ASSERT_EQ("LEVEL 2 WALK", details("LEVEL 2 WALK"));
    press(SDLK_RETURN);
    ASSERT_TRUE(in_mode(frame::MODE_PLAY));
    walk_out();
    // Record 3 is the run of level 2. The pack was written without one there, so whatever is found
    // now was stored by this pass.
    const int32_t best = score_in(record_of(imported_path(), 3));
    EXPECT_GT(best, 0) << "the pack's level 2 holds the run";
    EXPECT_EQ(your_levels_before, read_file(archive_path())) << "the player's levels are untouched";

    press(SDLK_ESCAPE);  // out of the next level's play
    // Escape may lead to the demonstration or straight to the menu; Space is needed in the first
    // case alone.
    if (!in_mode(frame::MODE_MENU)) press(SDLK_SPACE);
    press(SDLK_l);
    ASSERT_TRUE(in_mode(frame::MODE_LEVEL_SELECT));
    EXPECT_EQ("< PACK 2 OF 2: THREE STONES   2 OF 3 PASSED >", strip("< PACK 2 OF 2: THREE STONES   2 OF 3 PASSED >"));
    // The select opens on level 1, still the first not passed, so one step right gives level 2
    // again.
    press(SDLK_RIGHT);
    press(SDLK_t);
    ASSERT_TRUE(in_mode(frame::MODE_PROGRESS_TABLE));
    const std::string row = screen_text(0, TABLE_FIRST_ROW_Y + 16, 80);
    EXPECT_NE(std::string::npos, row.find("WALK")) << row;
    EXPECT_NE(std::string::npos, row.find("YES")) << row;
    EXPECT_NE(std::string::npos, row.find(std::to_string(best))) << row;
    EXPECT_NE(std::string::npos, row.find("TESTER")) << row;
    const std::string first = screen_text(0, TABLE_FIRST_ROW_Y, 80);
    EXPECT_NE(std::string::npos, first.find("TRAP")) << first;
    // The blanks on both sides keep the two letters from matching inside a longer word.
    EXPECT_NE(std::string::npos, first.find(" NO ")) << first;
    press(SDLK_ESCAPE);
    EXPECT_TRUE(in_mode(frame::MODE_LEVEL_SELECT));
    EXPECT_EQ("LEVEL 2 WALK", details("LEVEL 2 WALK")) << "the cursor stays where it was";
}

TEST_F(LevelPackSelectTest, ExportWritesTheLevelAndItsRunUnderANameNeverTaken) {
    start_with_two_packs();
    // Takes the first name the export would choose, so the numbering has to begin at 2.
    write_file(install.dir().file("level-3.qxl"), "someone's own file");
    open_select();
    press(SDLK_TAB);
    press(SDLK_RIGHT);
    press(SDLK_RIGHT);  // level 3, with its run
    const struct {
        const char* file;
        const char* shown_name;  // as the test font draws it
    } exports[] = {{"level-3-2.qxl", "LEVEL-3-2.QXL"}, {"level-3-3.qxl", "LEVEL-3-3.QXL"}};
    // The second export finds both earlier names taken and moves on to 3. The same level is
    // written out again each time.
    for (const auto& e : exports) {
        press(SDLK_e);
        const std::string note = std::string("LEVEL 3 WITH YOUR BEST RUN: ") + e.shown_name + " IN THE WORKING FOLDER";
        EXPECT_EQ(note, centred_text(NOTE_ROW_Y, note));
        // The tool reads the file on its own, apart from the game that wrote it, and the walk's
        // score in its list shows that the run went along.
        const ToolRun list = qxtool("list --archive " + install.dir().file(e.file));
        ASSERT_EQ(0, list.status) << e.file;
        ASSERT_FALSE(list.lines.empty());
        std::string listed;
        for (const std::string& line : list.lines) listed += line + "\n";
        EXPECT_NE(std::string::npos, listed.find(std::to_string(WALK_RUN_SCORE))) << listed;
        static archive::PackNotes notes;
        ASSERT_TRUE(archive::read_pack_notes(install.dir().file(e.file).c_str(), &notes));
        // The file holds a single level, so the name of the pack's level 3 is now at index 0.
        EXPECT_STREQ("CORNER", notes.level_names[0]);
    }
    EXPECT_EQ("someone's own file", read_file(install.dir().file("level-3.qxl")));
    // A click on the bottom line's word does the same.
    click(320, 468);
    EXPECT_TRUE(std::filesystem::exists(install.dir().file("level-3-4.qxl")));

    // A file that cannot be written is said to be so, and leaves nothing.
    {
        // The fault lasts until the end of this block, so the checks and the import below work
        // with a disk that can be written again.
        FaultInjection full_disk(Fault::FULL_DISK, 0);
        press(SDLK_e);
    }
    const std::string failed = "LEVEL 3 COULD NOT BE WRITTEN: SEE ERROR.LOG";
    EXPECT_EQ(failed, centred_text(NOTE_ROW_Y, failed));
    EXPECT_FALSE(std::filesystem::exists(install.dir().file("level-3-5.qxl")));
    int files_left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(install.dir().path())) {
        // rfind from position 0 matches at the start of the name alone, and the comparison adds 1
        // or 0. Counting by prefix also catches a leftover whose name goes on differently after
        // "level-3".
        files_left += entry.path().filename().string().rfind("level-3", 0) == 0;
    }
    EXPECT_EQ(4, files_left) << "the three exports and the file that was there";

    // What was written comes back in through the import: a new level of the
    // player's own, with its proven run as its best.
    ASSERT_TRUE(app::import_shared_file(install.dir().file("level-3-2.qxl").c_str()));
    // The corner that sets this level apart from the player's two makes it a new one, level 3, so
    // its run is in record 5.
    EXPECT_EQ(WALK_RUN_SCORE, score_in(record_of(archive_path(), 5)));
}

}  // namespace
