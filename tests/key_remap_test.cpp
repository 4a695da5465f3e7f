/*
 * Plays the key questions one frame at a time and checks what they leave behind. Each test starts
 * the questions for all six rows or for one, sends key or controller events through the event
 * queue and lets the mode's step take them. It then reads the bindings in files::settings, the
 * text on screen and, in one test, the written configuration. The end callback records in static
 * fields whether the questions are over and were saved. Default settings are loaded first, because
 * the expected codes and swaps build on the default bindings.
 */
#include "flow/key_remap.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/config.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/video.h"
#include "support/pushed_keys.h"
#include "support/shown.h"
#include "support/queued_events.h"
#include "support/scratch_dir.h"
#include "support/screen_text.h"

using namespace test_support;

namespace {

class KeyRemapTest : public testing::Test {
protected:
    void SetUp() override {
        // Static, so the count from the previous test is still here and has to be cleared before a
        // new end is counted.
        ended = 0;
        std::filesystem::create_directory(install.dir().path() + "/.quarrimox");
        files::set_default_config();
        platform::init_video(false);
        install_test_font();
        // Events queued while the video started are taken in first and then wiped, so the first
        // question sees just the keys the test sends.
        platform::pump_events();
        platform::reset_input();
    }
    void TearDown() override {
        platform::shutdown_video();
        // The settings are global; bindings changed here would otherwise reach the next test.
        files::set_default_config();
    }

    // Starts the questions of all six rows, or of one.
    void start_all() { flow::start_key_remap(note_end); }
    // Rows count from 0 in the order asked: 2 is moving left, 4 digging left, 5 digging right.
    void start_row(int row) { flow::start_key_question(row, note_end); }

    // One frame of the mode: the key arrives, then the mode's step takes it.
    static void type(const FedKey& key) {
        // The frame is opened before the key is queued and pumped, so the press belongs to the
        // frame whose step runs next.
        platform::begin_frame_input();
        push_key(key.symbol, key.modifiers);
        platform::pump_events();
        flow::key_remap_step(shown());
    }

    // Handed over without an object, so it records in static fields; saved_at_end has a meaning
    // once ended has risen.
    static void note_end(frame::ShownGame&, bool saved) {
        ended += 1;
        saved_at_end = saved;
    }
    static inline int ended = 0;
    static inline bool saved_at_end = false;

    ScratchInstall install;
};

// The length counts characters while y counts pixels: row 2 is read 24 pixels below the first row.
std::string row_text(int row, int length) { return screen_text(0, flow::REMAP_FIRST_ROW_Y + 12 * row, length); }
std::string message_text(int length) { return screen_text(0, flow::REMAP_MESSAGE_Y, length); }

TEST_F(KeyRemapTest, AsksForEveryKeyInTurnShowsItsNameAndWritesTheConfiguration) {
    // Seven keys answer six questions: Alt+X at index 5 is refused, so the last row keeps waiting
    // and Z answers it.
    const std::vector<FedKey> keys = {{SDLK_ESCAPE, KMOD_NONE},  // up stays the Up arrow
                                      {SDLK_s, KMOD_NONE},
                                      {SDLK_a, KMOD_NONE},
                                      {SDLK_a, KMOD_NONE},       // taken from left, which gets right's old key
                                      {SDLK_F1, KMOD_NONE},
                                      {SDLK_x, KMOD_LALT},       // quits the game: refused
                                      {SDLK_z, KMOD_NONE}};
    std::vector<std::string> before_keys;
    start_all();
    for (size_t i = 0; i < keys.size(); ++i) {
        // The index counts keys, not rows. Up to 5 they agree; at 6, after the refusal, this reads
        // below the last row, and that entry is not checked.
        before_keys.push_back(screen_text(0, 64 + 12 * int(i), 40));
        EXPECT_EQ(0, ended) << i;
        type(keys[i]);
    }
    EXPECT_EQ(1, ended);
    EXPECT_TRUE(saved_at_end);
    EXPECT_EQ(402, files::settings.upkey);
    EXPECT_EQ('s', files::settings.downkey);
    // Right started as 401. When it took A from left, left got 401 in exchange, so no key serves
    // two rows.
    EXPECT_EQ(401, files::settings.leftkey);
    EXPECT_EQ('a', files::settings.rightkey);
    EXPECT_EQ(384, files::settings.digleftkey);
    EXPECT_EQ('z', files::settings.digrightkey);

    // Each prompt waits on its own row; afterwards the key's name follows
    // the colon, and the controller's binding after it.
    EXPECT_EQ("PRESS KEY FOR MOVING UP: ", before_keys[0].substr(0, 25));
    EXPECT_EQ("PRESS KEY FOR DIGGING RIGHT: ", before_keys[5].substr(0, 29));
    const char* rows[] = {"PRESS KEY FOR MOVING UP:UP / PAD UP",        "PRESS KEY FOR MOVING DOWN:S / PAD DOWN",
                          "PRESS KEY FOR MOVING LEFT:RIGHT / PAD LEFT", "PRESS KEY FOR MOVING RIGHT:A / PAD RIGHT",
                          "PRESS KEY FOR DIGGING LEFT:F1 / PAD BUTTON 2", "PRESS KEY FOR DIGGING RIGHT:Z / PAD BUTTON 1"};
    for (int r = 0; r < flow::REMAP_ROWS; ++r) {
        // One character more than the text is compared, so a leftover from the longer prompt would
        // show in place of the blank.
        EXPECT_EQ(std::string(rows[r]) + " ", row_text(r, static_cast<int>(std::string(rows[r]).size()) + 1)) << r;
    }

    const std::string config = read_file(install.user_file("qrmxrc"));
    // The file holds the codes in hexadecimal: 402 is 192, 's' is 73, 401 is 191 and 'z' is 7a.
    EXPECT_NE(std::string::npos, config.find("upkey=192\n")) << config;
    EXPECT_NE(std::string::npos, config.find("downkey=73\n")) << config;
    EXPECT_NE(std::string::npos, config.find("leftkey=191\n")) << config;
    EXPECT_NE(std::string::npos, config.find("digrightkey=7a\n")) << config;
    EXPECT_NE(std::string::npos, config.find("background=redbrick.lbm\n")) << config;
}

// Keys that play answers to, and a modifier on its own, are refused with a
// message; the prompt waits until a usable key comes.
TEST_F(KeyRemapTest, KeysPlayUsesAndLoneModifiersAreRefused) {
    const std::vector<FedKey> keys = {{SDLK_q, 0},     {SDLK_k, 0},      {SDLK_p, 0},     {SDLK_PAUSE, 0},
                                      {SDLK_F8, 0},    {SDLK_SPACE, 0},  {SDLK_MINUS, 0}, {SDLK_m, 0},
                                      {SDLK_h, 0},     {SDLK_BACKSPACE, 0}, {SDLK_LSHIFT, 0}, {SDLK_BACKSLASH, 0},
                                      {SDLK_d, 0}};
    const char* messages[] = {"Q IS USED BY THE GAME",   "K IS USED BY THE GAME",   "P IS USED BY THE GAME",
                              "PAUSE IS USED BY THE GAME", "F8 IS USED BY THE GAME", "SPACE IS USED BY THE GAME",
                              "- IS USED BY THE GAME",   "M IS USED BY THE GAME",   "H IS USED BY THE GAME",
                              "BACKSPACE IS USED BY THE GAME", "LEFT SHIFT CANNOT BE USED ON ITS OWN",
                              "UNLISTED KEY IS NOT KNOWN TO THE GAME"};
    std::vector<std::string> seen;
    start_row(2);
    for (const FedKey& key : keys) {
        type(key);
        seen.push_back(message_text(64));
    }
    // Thirteen keys were typed but the end was reported once, so the twelve refused ones did not
    // close the question.
    EXPECT_EQ(1, ended);
    EXPECT_EQ('d', files::settings.leftkey);
    ASSERT_EQ(keys.size(), seen.size());
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const std::string m = messages[i];
        // The common ending is 20 characters long, hence the 20 added to the length of the part
        // that differs.
        EXPECT_EQ(m + " - PRESS ANOTHER KEY", seen[i].substr(0, m.size() + 20)) << i;
    }
    EXPECT_EQ(std::string(64, ' '), seen.back());  // accepted: the message is gone
    EXPECT_EQ("PRESS KEY FOR MOVING LEFT:D / PAD LEFT  ", row_text(2, 40));
}

// A controller's button or direction binds the row's controller side and
// leaves its key alone; one bound elsewhere swaps.
TEST_F(KeyRemapTest, AControllerButtonBindsTheControllerSide) {
    start_row(4);
    platform::begin_frame_input();
    // Digging left starts on button 2 and digging right on button 1, so taking button 1 for row 4
    // hands button 2 to the other row.
    ASSERT_TRUE(queue_joystick_button(true, 1));  // dig right's button
    platform::pump_events();
    flow::key_remap_step(shown());
    EXPECT_EQ(1, ended);
    EXPECT_EQ(platform::KEY_PAD_BUTTON + 1, files::settings.paddigleft);
    EXPECT_EQ(platform::KEY_PAD_BUTTON + 2, files::settings.paddigright);
    EXPECT_EQ(406, files::settings.digleftkey);
    EXPECT_EQ("PRESS KEY FOR DIGGING LEFT:HOME / PAD BUTTON 1 ", row_text(4, 47));
}

TEST_F(KeyRemapTest, EscapeKeepsTheBindingAndShowsItsName) {
    start_row(5);
    type({SDLK_ESCAPE, KMOD_NONE});
    EXPECT_EQ(1, ended);
    EXPECT_EQ(127, files::settings.digrightkey);
    EXPECT_EQ("PRESS KEY FOR DIGGING RIGHT:DELETE / PAD BUTTON 1 ", row_text(5, 50));
}

}  // namespace
