#include "files/config.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "support/scratch_dir.h"

using namespace test_support;

namespace {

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
    void SetUp() override { files::settings = files::Settings{}; }

    void read(const std::string& text) {
        write_file(dir.file("qrmxrc"), text);
        files::read_config_file(dir.file("qrmxrc").c_str());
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
    EXPECT_FALSE(file_exists(dir.file("qrmxrc.tmp")));
}

TEST_F(ConfigTest, AFileFromBeforeTheNewerLinesKeepsTheirDefaults) {
    files::set_default_config();
    const files::Settings defaults = files::settings;
    read(TEN_LINE_FILE);
    EXPECT_EQ(0x77, files::settings.upkey);
    EXPECT_EQ(defaults.padup, files::settings.padup);
    EXPECT_EQ(defaults.padstart, files::settings.padstart);
    EXPECT_EQ(100, files::settings.volume);
    EXPECT_EQ(0, files::settings.scale);
    EXPECT_EQ(0, files::settings.fullscreen);
}

TEST_F(ConfigTest, TheVolumeIsAWholeNumberUpToAHundred) {
    const std::pair<const char*, int> cases[] = {
        {"volume=70\n", 70}, {"volume=0\n", 0},   {"volume=100\n", 100}, {"volume=101\n", 55},
        {"volume=-5\n", 55}, {"volume=x\n", 55}, {"volume=2000\n", 55},
    };
    for (const auto& [text, volume] : cases) {
        files::settings.volume = 55;
        read(text);
        EXPECT_EQ(volume, files::settings.volume) << text;
    }
}

TEST_F(ConfigTest, LinesAreFoldedAndParsedLikeTheFormatReader) {
    struct Case {
        const char* text;
        int upkey;
        const char* hero;
    };
    const Case cases[] = {
        {"UPKEY=1C2\n", 0x1c2, ""},
        {"upkey=  0x1f\n", 0x1f, ""},
        {"upkey=zz\n", 0, ""},                      // no digit: unchanged
        {"upkey=12zz\n", 0x12, ""},                 // digits up to the first non-digit
        {"hero = regular.lbm\n", 0, ""},            // a space ends the name
        {"# upkey=5\n", 0, ""},                     // comment
        {"hero=Regular.LBM\r\n", 0, "regular.lbm"}, // carriage returns skipped, value folded
        {"hero=my hero.lbm\n", 0, "my hero.lbm"},   // values keep their spaces
        {"upkey=5\nupkey=6\n", 6, ""},              // the later line wins
        {"upkey=5", 0, ""},                         // no final line feed: not applied
        {"\n\n  upkey=5\n", 0, ""},                 // leading blank: the line is skipped
        {"colour=blue\nupkey=7\n", 7, ""},          // unknown names are thrown away
        {"upkeyupkeyupkeyx=9\n", 0, ""},            // a 16th letter ends the name
    };
    for (const Case& c : cases) {
        files::settings = files::Settings{};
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
    files::settings.scale = 2;
    ASSERT_TRUE(files::write_config(dir.file("qrmxrc").c_str()));
    files::settings = files::Settings{};
    files::read_config_file(dir.file("qrmxrc").c_str());
    EXPECT_EQ(2, files::settings.scale);
    EXPECT_EQ(127, files::settings.digrightkey);
}

TEST_F(ConfigTest, OnlyTheFirst1023BytesAreRead) {
    std::string text(1015, '#');
    text += "\nupkey=1\n";  // ends at byte 1024: its line feed is cut off
    read(text);
    EXPECT_EQ(0, files::settings.upkey);
}

TEST_F(ConfigTest, LongValuesAreCutAt255Characters) {
    read("hero=" + std::string(400, 'a') + "\n");
    EXPECT_EQ(std::string(255, 'a'), files::settings.hero);
}

TEST_F(ConfigTest, MissingFileChangesNothing) {
    files::settings.upkey = 42;
    files::read_config_file(dir.file("absent").c_str());
    EXPECT_EQ(42, files::settings.upkey);
}

TEST_F(ConfigTest, RandomBytesNeverCrash) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::string text(1 + random() % 1500, '\0');
        for (char& c : text) c = static_cast<char>(random());
        read(text);
        for (const char* name : {files::settings.background, files::settings.hero, files::settings.enemy,
                                 files::settings.hidden}) {
            EXPECT_LT(std::strlen(name), static_cast<size_t>(files::SETTING_TEXT_CAPACITY));
        }
    }
}

TEST_F(ConfigTest, FailedWriteKeepsTheOldFile) {
    write_file(dir.file("qrmxrc"), "upkey=1\n");
    std::filesystem::create_directory(dir.file("qrmxrc.tmp"));  // the temporary file cannot be created
    files::set_default_config();
    EXPECT_FALSE(files::write_config(dir.file("qrmxrc").c_str()));
    EXPECT_EQ("upkey=1\n", read_file(dir.file("qrmxrc")));
}

}  // namespace
