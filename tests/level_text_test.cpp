/*
 * Checks the text form of a level: 15 rows of 24 hexadecimal digits that parse_level_text packs
 * into 180 bytes, two digits to a byte. The tests build texts from one diagonal pattern, damage
 * single characters by offset and compare the exact error message. format_level_text is tried as
 * the reverse step, and read_level_file as the way in from disk, with failures that come before
 * any parsing.
 */
#include "archive/level_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/scratch_dir.h"

using namespace test_support;

namespace {

constexpr const char* TITLE = "# Diagonal\n\n";

// Cell (r, c) holds (r + c) mod 16, so every nibble position is told apart.
std::string diagonal_rows() {
    // A row takes 25 characters with its line break, so row r starts at offset 25 * r. The damage
    // tests depend on this.
    std::string text;
    for (int r = 0; r < 15; ++r) {
        for (int c = 0; c < 24; ++c) text += "0123456789abcdef"[(r + c) % 16];
        text += '\n';
    }
    return text;
}

std::string parse_error(const std::string& text) {
    uint8_t record[180];
    char error[archive::LEVEL_TEXT_ERROR_CAPACITY] = "";
    EXPECT_FALSE(archive::parse_level_text(text.data(), text.size(), record, error)) << text;
    return error;
}

TEST(LevelText, ParsesHighNibbleFirstAndFormatsBack) {
    const std::string text = TITLE + diagonal_rows();
    uint8_t record[180];
    char error[archive::LEVEL_TEXT_ERROR_CAPACITY];
    ASSERT_TRUE(archive::parse_level_text(text.data(), text.size(), record, error)) << error;
    EXPECT_EQ(0x01, record[0]);             // row 0, columns 0 and 1
    EXPECT_EQ(0x56, record[12 * 1 + 2]);    // row 1, columns 4 and 5
    // Digits (r, c) and (r, c + 1), c even, share byte 12 * r + c / 2. Here 14 + 22 = 36 and 14 +
    // 23 = 37 leave 4 and 5 modulo 16, hence 0x45.
    EXPECT_EQ(0x45, record[12 * 14 + 11]);  // row 14, columns 22 and 23
    char formatted[archive::LEVEL_TEXT_BYTES + 1];
    archive::format_level_text(record, formatted);
    // The title is not part of the record, so formatting gives back the rows alone.
    EXPECT_EQ(diagonal_rows(), formatted);
}

TEST(LevelText, AcceptsUpperCaseCommentsBlankLinesAndSurroundingSpace) {
    std::string text = "\n#  title\r\n";
    for (int r = 0; r < 15; ++r) text += "  ABCDEF0123456789abcdef01 \r\n" + std::string(r == 7 ? "\n# middle\n" : "");
    uint8_t record[180];
    char error[archive::LEVEL_TEXT_ERROR_CAPACITY];
    ASSERT_TRUE(archive::parse_level_text(text.data(), text.size(), record, error)) << error;
    EXPECT_EQ(0xAB, record[0]);
    EXPECT_EQ(0x01, record[179]);
}

TEST(LevelText, RejectsDamagedTextNamingTheLine) {
    const std::string rows = diagonal_rows();
    const std::string row = rows.substr(0, 25);
    std::string short_row = rows;
    short_row.erase(25 + 3, 1);  // line 2 loses a digit
    std::string bad_digit = rows;
    bad_digit[25 * 4 + 7] = 'g';  // line 5
    std::string control = rows;
    // A character that cannot be printed is reported by its number, not quoted as the 'g' is.
    control[25 * 2] = '\x01';  // line 3
    // Lines count from 1, and a wrong row count is reported at the last line read, which is 0 for
    // an empty text. The last case has 24 good digits before its space: blanks are dropped around
    // a row, not within it.
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {short_row, "line 2: 23 digits, a row needs 24"},
        {bad_digit, "line 5: 'g' is not a hexadecimal digit"},
        {control, "line 3: character 1 is not a hexadecimal digit"},
        {rows + row, "line 16: more than 15 rows"},
        {rows.substr(0, 25 * 14), "line 14: only 14 rows, a level needs 15"},
        {"", "line 0: only 0 rows, a level needs 15"},
        {rows.substr(0, 25 * 3) + "0123456789abcdef01234567 89\n" + rows.substr(25 * 4),
         "line 4: ' ' is not a hexadecimal digit"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.message, parse_error(c.text));
}

TEST(LevelText, ReadsFilesAndReportsMissingOrOversizedOnes) {
    ScratchDir dir;
    write_file(dir.file("good.txt"), TITLE + diagonal_rows());
    // As text this would be one long comment with no rows, so the expected message shows that the
    // size is checked before parsing.
    write_file(dir.file("huge.txt"), std::string(20000, '#'));
    uint8_t record[180];
    char error[archive::LEVEL_TEXT_ERROR_CAPACITY];
    EXPECT_TRUE(archive::read_level_file(dir.file("good.txt").c_str(), record, error)) << error;
    EXPECT_EQ(0x01, record[0]);
    EXPECT_FALSE(archive::read_level_file(dir.file("missing.txt").c_str(), record, error));
    EXPECT_STREQ("the file does not exist", error);
    EXPECT_FALSE(archive::read_level_file(dir.path().c_str(), record, error));
    EXPECT_STREQ("the file is a directory, not a regular file", error);
    EXPECT_FALSE(archive::read_level_file(dir.file("huge.txt").c_str(), record, error));
    EXPECT_STREQ("too large for a level text", error);
}

}  // namespace
