/*
 * Checks reading, writing and validating of the settings file. The functions under test work on
 * the global files::settings, so a test blanks it or sets the defaults, reads or applies some
 * text, and looks at the fields or at the text format_config makes of them. Reading starts from
 * the defaults and lets valid lines replace them, so a bad, cut or missing file still leaves a
 * full set. The last tests cover two ways of writing: write_config replaces a file, while
 * create_config leaves an existing one alone.
 */
#include "files/config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "support/fault_injection.h"
#include "support/scratch_dir.h"

using namespace test_support;

namespace {

// Key codes are hexadecimal without a prefix, the last three numbers decimal: upkey=192 is 0x192 =
// 402 and digrightkey=7f is 127, but volume=100 is one hundred. The line order matters too, since
// written files are compared with this whole text.
const char* DEFAULT_FILE =
    "background=redbrick.lbm\nhero=regular.lbm\nenemy=badguy.lbm\nhidden=spiral.lbm\n"
    "upkey=192\ndownkey=193\nleftkey=190\nrightkey=191\ndigleftkey=196\ndigrightkey=7f\n"
    "padup=400\npaddown=401\npadleft=402\npadright=403\npaddigleft=422\npaddigright=421\npadstart=427\n"
    "volume=100\nscale=0\nfullscreen=0\n";

// A file written before the controller, volume and window lines.
const char* TEN_LINE_FILE =
    "background=redbrick.lbm\nhero=regular.lbm\nenemy=badguy.lbm\nhidden=spiral.lbm\n"
    "upkey=77\ndownkey=193\nleftkey=190\nrightkey=191\ndigleftkey=196\ndigrightkey=7f\n";

class ConfigTest : public testing::Test {
protected:
    // The settings outlive a test, so they are blanked here; a default seen after a read must then
    // have been put there by the read itself.
    void SetUp() override { files::settings = files::Settings{}; }

    void read(const std::string& text) {
        write_file(dir.file("qrmxrc"), text);
        files::read_config_file(dir.file("qrmxrc").c_str());
    }

    // Gives the settings as one text, so two states can be compared at once. The text is copied
    // into the returned string before the local array goes away.
    static std::string settings_text() {
        char text[files::CONFIG_TEXT_CAPACITY];
        return files::format_config(text, sizeof text) >= 0 ? text : "";
    }

    ScratchDir dir;
};

TEST_F(ConfigTest, DefaultsRoundTrip) {
    files::set_default_config();
    ASSERT_TRUE(files::write_config(dir.file("qrmxrc").c_str()));
    EXPECT_EQ(DEFAULT_FILE, read_file(dir.file("qrmxrc")));
    files::settings = files::Settings{};
    files::read_config_file(dir.file("qrmxrc").c_str());
    EXPECT_STREQ("redbrick.lbm", files::settings.background);
    EXPECT_STREQ("spiral.lbm", files::settings.hidden);
    EXPECT_EQ(402, files::settings.upkey);
    EXPECT_EQ(127, files::settings.digrightkey);
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.path()), {}));  // nothing left beside it
}

TEST_F(ConfigTest, AFileFromBeforeTheNewerLinesKeepsTheirDefaults) {
    files::set_default_config();
    const files::Settings defaults = files::settings;
    read(TEN_LINE_FILE);
    // This line differs from the default 0x192, which shows that the file was really read.
    EXPECT_EQ(0x77, files::settings.upkey);
    EXPECT_EQ(defaults.padup, files::settings.padup);
    EXPECT_EQ(defaults.padstart, files::settings.padstart);
    EXPECT_EQ(100, files::settings.volume);
    EXPECT_EQ(0, files::settings.scale);
    EXPECT_EQ(0, files::settings.fullscreen);
}

TEST_F(ConfigTest, TheVolumeIsAWholeNumberUpToAHundredAndControllerLinesControllerCodes) {
    struct Case {
        const char* text;
        int volume;    // 100 is the default
        int padstart;  // 0x427 is the default
    };
    const Case cases[] = {
        {"volume=70\n", 70, 0x427},   {"volume=0\n", 0, 0x427},       {"volume=100\n", 100, 0x427},
        {"volume=101\n", 100, 0x427}, {"volume=-5\n", 100, 0x427},    {"volume=x\n", 100, 0x427},
        {"volume=2000\n", 100, 0x427}, {"padstart=420\n", 100, 0x420}, {"padstart=41\n", 100, 0x427},
        {"padstart=192\n", 100, 0x427},                                 // a keyboard key
    };
    // The settings aren't blanked between cases, so a refused value must bring the default back:
    // padstart=41 gives 0x427, not the 0x420 set by the case before it.
    for (const Case& c : cases) {
        read(c.text);
        EXPECT_EQ(c.volume, files::settings.volume) << c.text;
        EXPECT_EQ(c.padstart, files::settings.padstart) << c.text;
    }
}

TEST_F(ConfigTest, ValidLinesOverrideTheDefaultsAndInvalidOnesAreIgnored) {
    struct Case {
        const char* text;
        int upkey;         // 402 is the default
        const char* hero;  // "regular.lbm" is the default
    };
    // Names match in either letter case, and 0x may stand before the digits: 1C2 is 0x1c2 = 450.
    // Code 400 is refused because 0x400 is a controller code, the default of padup. In the control
    // character case the literal is split, since \x01b would be read as the single character 0x1b.
    const Case cases[] = {
        {"UPKEY=1C2\n", 0x1c2, "regular.lbm"},
        {"upkey=  0x1f\n", 0x1f, "regular.lbm"},
        {"upkey=zz\n", 402, "regular.lbm"},                  // no digit
        {"upkey=12zz\n", 0x12, "regular.lbm"},               // digits up to the first non-digit
        {"upkey=0\n", 402, "regular.lbm"},                   // no key has code 0
        {"upkey=-5\n", 402, "regular.lbm"},                  // nor a negative one
        {"upkey=400\n", 402, "regular.lbm"},                 // nor a controller's
        {"upkey=fffffffffffffffff\n", 402, "regular.lbm"},   // too many digits for any key
        {"hero = regular2.lbm\n", 402, "regular.lbm"},       // a space ends the name
        {"# upkey=5\n", 402, "regular.lbm"},                 // comment
        {"hero=Hero.LBM\r\n", 402, "hero.lbm"},              // carriage returns skipped, value folded
        {"hero=my hero.lbm\n", 402, "my hero.lbm"},          // values keep their spaces
        {"upkey=5\nupkey=6\n", 6, "regular.lbm"},            // the later line wins
        {"upkey=5", 402, "regular.lbm"},                     // no final line feed: may be cut short
        {"\n\n  upkey=5\n", 402, "regular.lbm"},             // leading blank: the line is skipped
        {"colour=blue\nupkey=7\n", 7, "regular.lbm"},        // unknown names are thrown away
        {"upkeyupkeyupkeyx=9\nupkey=8\n", 8, "regular.lbm"}, // a 16-letter name spoils its line only
        {"hero=\n", 402, "regular.lbm"},                     // no name at all
        {"hero=../../victim.lbm\n", 402, "regular.lbm"},     // artwork stays in the user directory
        {"hero=/etc/passwd\n", 402, "regular.lbm"},
        {"hero=sub/dir.lbm\n", 402, "regular.lbm"},
        {"hero=..\n", 402, "regular.lbm"},
        {"hero=a\x01" "b.lbm\n", 402, "regular.lbm"},        // control characters
        {"hero=" "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.lbm\n",
         402, "regular.lbm"},                                 // 259 characters: too long to be kept whole
    };
    for (const Case& c : cases) {
        read(c.text);
        EXPECT_EQ(c.upkey, files::settings.upkey) << c.text;
        EXPECT_STREQ(c.hero, files::settings.hero) << c.text;
    }
}

TEST_F(ConfigTest, WindowSettingsAreDecimalAndOptional) {
    struct Case {
        const char* text;
        int scale;
        int fullscreen;
    };
    const Case cases[] = {
        {"upkey=192\n", 0, 0},  // a file from before: window at the fitting scale
        {"scale=3\nfullscreen=1\n", 3, 1},
        {"scale=10\n", 10, 0},  // decimal, unlike the keys
        {"scale=-2\n", 0, 0},   // no sign: unchanged
        {"scale=x\n", 0, 0},
        {"scale=12345\n", 0, 0},  // absurd: unchanged
    };
    for (const Case& c : cases) {
        files::settings = files::Settings{};
        read(c.text);
        EXPECT_EQ(c.scale, files::settings.scale) << c.text;
        EXPECT_EQ(c.fullscreen, files::settings.fullscreen) << c.text;
    }
    // Written after the ten settings of old, read back alike.
    files::set_default_config();
    // 2 is not the default, so after the blanking below it can come back only through the file.
    files::settings.scale = 2;
    ASSERT_TRUE(files::write_config(dir.file("qrmxrc").c_str()));
    files::settings = files::Settings{};
    files::read_config_file(dir.file("qrmxrc").c_str());
    EXPECT_EQ(2, files::settings.scale);
    EXPECT_EQ(127, files::settings.digrightkey);
}

TEST_F(ConfigTest, PartialEmptyOrForeignFilesGiveAFullSetOfSettings) {
    files::set_default_config();
    const std::string defaults = settings_text();
    struct Case {
        const char* what;
        std::string text;
        int leftkey;
    };
    // The default leftkey is 0x190 = 400. The first 60 characters of the default file are three
    // whole lines, 24 + 17 + 17 = 58, and the letters hi of the fourth. The junk is given a length
    // because it begins with a zero byte, which would otherwise end it at once.
    const Case cases[] = {
        {"empty", "", 400},
        {"only some lines", "leftkey=61\nbackground=mine.lbm\n", 0x61},
        {"cut in the middle of a line", std::string(DEFAULT_FILE).substr(0, 60), 400},
        {"binary junk", std::string("\x00\xff\x13=\n\x80upkey\x00=3\n", 14), 400},
        {"a long comment first: the whole file is read", std::string(3000, '#') + "\nleftkey=62\n", 0x62},
    };
    for (const Case& c : cases) {
        files::settings = files::Settings{};
        read(c.text);
        EXPECT_EQ(c.leftkey, files::settings.leftkey) << c.what;
        for (int key : {files::settings.upkey, files::settings.downkey, files::settings.rightkey,
                        files::settings.digleftkey, files::settings.digrightkey}) {
            EXPECT_TRUE(files::is_keyboard_key(key)) << c.what;
        }
        EXPECT_TRUE(files::is_controller_key(files::settings.padup)) << c.what;
        for (int set = 0; set < 4; ++set) {
            EXPECT_TRUE(files::is_bare_file_name(files::artwork_file_name(set))) << c.what;
        }
    }
    // A file cut off part way keeps whole lines before the cut, defaults after it.
    read(std::string(DEFAULT_FILE).substr(0, 60));
    // The three whole lines hold default values and the cut fourth is dropped, so the full text
    // must equal the defaults.
    EXPECT_EQ(defaults, settings_text());
}

TEST_F(ConfigTest, MissingUnreadableOrNonRegularFilesGiveTheDefaults) {
    files::set_default_config();
    const std::string defaults = settings_text();

    files::settings = files::Settings{};
    files::read_config_file(dir.file("absent").c_str());
    EXPECT_EQ(defaults, settings_text());

    files::settings = files::Settings{};
    // On POSIX systems a directory can be opened for reading and fail at the read, so this differs
    // from a missing file.
    files::read_config_file(dir.path().c_str());  // a directory
    EXPECT_EQ(defaults, settings_text());

    // An ordinary open of a FIFO for reading waits for a writer; a reader that did so would hang
    // the test here.
    ASSERT_EQ(0, mkfifo(dir.file("fifo").c_str(), 0600));
    files::settings = files::Settings{};
    files::read_config_file(dir.file("fifo").c_str());  // returns at once: nobody writes to it
    EXPECT_EQ(defaults, settings_text());

    write_file(dir.file("qrmxrc"), "upkey=5\n");
    files::settings = files::Settings{};
    {
        // The file holds a valid upkey=5, so getting the defaults shows that its content was not
        // used.
        FaultInjection unreadable(Fault::OPEN, 1);
        files::read_config_file(dir.file("qrmxrc").c_str());
    }
    EXPECT_EQ(defaults, settings_text());
}

TEST_F(ConfigTest, WhatIsReadIsWrittenBackTheSame) {
    // The seed is fixed, so a failing round comes back with the same text on the next run.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::string text(1 + random() % 1500, '\0');
        // About one character in four comes from those used in config lines, so equals signs and
        // line ends turn up among arbitrary bytes.
        for (char& c : text) c = static_cast<char>(random() % 4 == 0 ? "=\nupkeyhro.lb/"[random() % 13] : random());
        files::set_default_config();
        files::apply_config_text(text.data(), text.size());
        const std::string first = settings_text();
        files::set_default_config();
        // What survived the random text is now in written form; applied over fresh defaults it
        // must give the same text again.
        files::apply_config_text(first.data(), first.size());
        EXPECT_EQ(first, settings_text());
    }
}

TEST_F(ConfigTest, FailedWriteKeepsTheOldFile) {
    write_file(dir.file("qrmxrc"), "upkey=1\n");
    files::set_default_config();
    {
        FaultInjection no_temporary(Fault::OPEN, 1);
        EXPECT_FALSE(files::write_config(dir.file("qrmxrc").c_str()));
    }
    EXPECT_EQ("upkey=1\n", read_file(dir.file("qrmxrc")));
}

TEST_F(ConfigTest, TheFirstRunsFileNeverReplacesOne) {
    write_file(dir.file("qrmxrc"), "upkey=1\n");  // made by another copy of the game meanwhile
    files::set_default_config();
    // An existing file counts as success: create_config returns true but keeps the old line, where
    // write_config would put the defaults in its place.
    EXPECT_TRUE(files::create_config(dir.file("qrmxrc").c_str()));
    EXPECT_EQ("upkey=1\n", read_file(dir.file("qrmxrc")));
    EXPECT_TRUE(files::create_config(dir.file("new").c_str()));
    EXPECT_EQ(DEFAULT_FILE, read_file(dir.file("new")));
}

}  // namespace
