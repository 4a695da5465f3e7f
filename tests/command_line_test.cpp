/*
 * Checks what app::parse_command_line makes of argument lists. Two table tests turn their string
 * lists into an argv, parse it and compare the fields of the returned CommandLine; a third looks
 * at a single unknown option. A refused value shows as a non-null pointer, while the setting
 * itself keeps its default.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CommandLine, StartLevelArgument) {
    struct Case {
        std::vector<const char*> args;
        int start_level;
        bool refused;
        bool fullscreen;
    };
    // Levels run from 1 to 256 and are read as decimal even with a leading zero: 0256 is 256, not
    // octal 174. The two long numbers must not wrap into that range; 1073741825 is 2^30 + 1, which
    // still fits a 32-bit int.
    const Case cases[] = {
        {{"quarrimox"}, 1, false, false},
        {{"quarrimox", "7"}, 7, false, false},
        {{"quarrimox", "256"}, 256, false, false},
        {{"quarrimox", "0256"}, 256, false, false},
        {{"quarrimox", "257"}, 1, true, false},
        {{"quarrimox", "0"}, 1, true, false},
        {{"quarrimox", "abc"}, 1, true, false},
        {{"quarrimox", "  -3x"}, 1, true, false},
        {{"quarrimox", "12x"}, 1, true, false},
        {{"quarrimox", ""}, 1, true, false},
        {{"quarrimox", "1073741825"}, 1, true, false},
        {{"quarrimox", "99999999999999999999999"}, 1, true, false},
        {{"quarrimox", "--fullscreen", "12"}, 12, false, true},
    };
    for (const Case& c : cases) {
        // No null entry follows the last argument, so the count is the only end the parser is
        // given.
        std::vector<char*> argv;
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        const app::CommandLine line = app::parse_command_line(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(c.start_level, line.start_level) << c.args.back();
        EXPECT_EQ(c.refused, line.bad_level != nullptr) << c.args.back();
        EXPECT_EQ(c.fullscreen, line.fullscreen) << c.args.back();
        EXPECT_EQ(nullptr, line.unknown_option);
    }
}

TEST(CommandLine, UnknownOptionsAreReported) {
    char* argv[] = {const_cast<char*>("quarrimox"), const_cast<char*>("--window")};
    EXPECT_STREQ("--window", app::parse_command_line(2, argv).unknown_option);
}

TEST(CommandLine, ScaleIsAWholeNumberUpToTheLargest) {
    struct Case {
        std::vector<const char*> args;
        int scale;
        bool bad;
        int start_level;
    };
    // A separate value is used up by --scale: after --scale 2 the start level stays 1, while the 5
    // after --scale=3 becomes the start level.
    const Case cases[] = {
        {{"quarrimox"}, app::SCALE_NOT_GIVEN, false, 1},
        {{"quarrimox", "--scale", "2"}, 2, false, 1},
        {{"quarrimox", "--scale=3", "5"}, 3, false, 5},
        {{"quarrimox", "--scale", "0"}, 0, false, 1},  // as large as fits
        {{"quarrimox", "--scale", "16"}, 16, false, 1},
        {{"quarrimox", "--scale", "17"}, app::SCALE_NOT_GIVEN, true, 1},
        {{"quarrimox", "--scale", "2x"}, app::SCALE_NOT_GIVEN, true, 1},
        {{"quarrimox", "--scale", "-1"}, app::SCALE_NOT_GIVEN, true, 1},
        {{"quarrimox", "--scale="}, app::SCALE_NOT_GIVEN, true, 1},
        {{"quarrimox", "--scale"}, app::SCALE_NOT_GIVEN, true, 1},  // no value at all
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        const app::CommandLine line = app::parse_command_line(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(c.scale, line.scale) << c.args.back();
        EXPECT_EQ(c.bad, line.bad_value != nullptr) << c.args.back();
        EXPECT_EQ(c.start_level, line.start_level) << c.args.back();
        // The -1 after --scale must be taken as its bad value, not reported as an option of its
        // own.
        EXPECT_EQ(nullptr, line.unknown_option) << c.args.back();
    }
}

}  // namespace
