#include "flow/name_entry.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/input.h"
#include "platform/video.h"
#include "support/pushed_keys.h"
#include "support/queued_events.h"
#include "support/screen_text.h"
#include "support/shown.h"

using namespace test_support;

namespace {

class NameEntryTest : public testing::Test {
protected:
    void SetUp() override {
        platform::init_video(false);
        install_test_font();
        platform::clear_screen();
        platform::pump_events();
        platform::reset_input();
    }
    void TearDown() override { platform::shutdown_video(); }

    // Runs the entry on a 16-byte field holding `start`, one key a frame;
    // the entry line is read before every key and after the last, and the
    // entry must end with the last key.
    std::string enter(const std::string& start, const std::vector<FedKey>& keys, int size = 16) {
        char field[64] = {};
        std::strncpy(field, start.c_str(), sizeof field - 1);
        lines.clear();
        ended = 0;
        flow::start_text_entry(field, size, "Enter name:", note_end);
        for (const FedKey& key : keys) {
            lines.push_back(screen_text(0, flow::ENTRY_LINE_Y, 40));
            EXPECT_EQ(0, ended);
            queue_keystroke(key.symbol, key.modifiers);
            step();
        }
        lines.push_back(screen_text(0, flow::ENTRY_LINE_Y, 40));
        EXPECT_EQ(1, ended);
        return field;
    }

    // One frame of the mode: the keys queued since the last arrive together.
    static void step() {
        platform::begin_frame_input();
        platform::pump_events();
        flow::text_entry_step(shown());
    }

    static void note_end(frame::ShownGame&, bool accepted) {
        ended += 1;
        accepted_at_end = accepted;
    }
    static inline int ended = 0;
    static inline bool accepted_at_end = false;

    std::vector<std::string> lines;
};

FedKey key(int symbol, int modifiers = KMOD_NONE) { return FedKey{symbol, modifiers}; }
const FedKey RETURN = key(SDLK_RETURN);
const FedKey ESCAPE = key(SDLK_ESCAPE);
const FedKey BACKSPACE = key(SDLK_BACKSPACE);

TEST_F(NameEntryTest, TypingShowsTheCursorLineAndReturnKeepsTheText) {
    EXPECT_EQ("Bo", enter("alice", {BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, BACKSPACE, key(SDLK_b, KMOD_LSHIFT),
                                    key(SDLK_o), RETURN}));
    // The prompt and the text with the cursor and a blank after it; the blank
    // wipes the cell of a deleted character.
    EXPECT_EQ("ENTER NAME:ALICE#     ________", lines[0].substr(0, 30));
    EXPECT_EQ("ENTER NAME:ALIC# ", lines[1].substr(0, 17));
    EXPECT_EQ("ENTER NAME:# ", lines[5].substr(0, 13));
    EXPECT_EQ("ENTER NAME:BO# ", lines[7].substr(0, 15));
    // Once accepted the line is wiped: 72 blanks.
    EXPECT_EQ(std::string(40, ' '), lines.back());
    EXPECT_EQ(std::string(72, ' '), screen_text(0, flow::ENTRY_LINE_Y, 72));
    EXPECT_TRUE(accepted_at_end);
}

TEST_F(NameEntryTest, EscapeLeavesTheFieldAsItWas) {
    EXPECT_EQ("alice", enter("alice", {BACKSPACE, key(SDLK_x), ESCAPE}));
    EXPECT_FALSE(accepted_at_end);
    EXPECT_EQ(std::string(72, ' '), screen_text(0, flow::ENTRY_LINE_Y, 72));
}

TEST_F(NameEntryTest, EditingRules) {
    struct Case {
        const char* name;
        std::string start;
        std::vector<FedKey> keys;
        std::string result;
    };
    const Case cases[] = {
        {"backspace on an empty text does nothing", "", {BACKSPACE, key(SDLK_a), BACKSPACE, BACKSPACE, key(SDLK_b), RETURN}, "b"},
        {"a 16th character is refused", "abcdefghijklmno", {key(SDLK_z), RETURN}, "abcdefghijklmno"},
        {"room again after a deletion", "abcdefghijklmno", {BACKSPACE, key(SDLK_z), key(SDLK_y), RETURN}, "abcdefghijklmnz"},
        {"keys outside the font are not added",
         "",
         {key(SDLK_F1), key(SDLK_UP), key(SDLK_a, KMOD_LALT), key(SDLK_TAB), key(SDLK_DELETE), key(SDLK_1, KMOD_LSHIFT), RETURN},
         "!"},
        {"blanks and signs are", "", {key(SDLK_SPACE), key(SDLK_MINUS), key(SDLK_PERIOD), RETURN}, " -."},
        {"characters the font cannot draw are refused",
         "",
         {key(SDLK_MINUS, KMOD_LSHIFT), key(SDLK_LEFTBRACKET), key(SDLK_QUOTE), key(SDLK_a), RETURN},
         "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, enter(c.start, c.keys)) << c.name;
}

// Keys typed faster than the program looks arrive together: every one of
// them counts, in order, each with the Shift it was typed with.
TEST_F(NameEntryTest, FastTypingKeepsEveryLetterAndItsShift) {
    char field[16] = {};
    flow::start_text_entry(field, 16, "Enter name:", note_end);
    for (int c : {SDLK_a, SDLK_b, SDLK_c, SDLK_d, SDLK_e}) queue_keystroke(c);
    queue_keystroke(SDLK_z, KMOD_LSHIFT);
    step();
    EXPECT_STREQ("", field);  // still editing
    queue_keystroke(SDLK_RETURN);
    step();
    EXPECT_STREQ("abcdeZ", field);
}

TEST_F(NameEntryTest, AFullNameSaysSo) {
    EXPECT_EQ("abcdefghijklmn", enter("abcdefghijklmn", {key(SDLK_o), key(SDLK_p), BACKSPACE, RETURN}));
    EXPECT_EQ("ENTER NAME:ABCDEFGHIJKLMN#     ", lines[0].substr(0, 31));
    EXPECT_EQ("ENTER NAME:ABCDEFGHIJKLMNO# FULL", lines[1].substr(0, 32));
    EXPECT_EQ("ENTER NAME:ABCDEFGHIJKLMNO# FULL", lines[2].substr(0, 32));  // p refused
    EXPECT_EQ("ENTER NAME:ABCDEFGHIJKLMN#     ", lines[3].substr(0, 31));
}

TEST_F(NameEntryTest, SmallFieldHoldsSizeLessOneCharacters) {
    EXPECT_EQ("ab", enter("", {key(SDLK_a), key(SDLK_b), key(SDLK_c), RETURN}, 3));
}

}  // namespace
