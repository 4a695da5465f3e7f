// qxtool png, run as the artists run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "picture/picture_writer.h"
#include "support/scratch_dir.h"

using namespace test_support;

namespace {

// Reads four bytes as a big-endian number. Going through uint8_t keeps a byte of 0x80 or more from
// being sign-extended and setting the higher bits.
uint32_t be32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 | uint32_t(uint8_t(s[at + 2])) << 8 |
           uint8_t(s[at + 3]);
}

// Goes through the shell, so one string can carry several arguments, and returns the tool's exit
// status, or -1 when the command did not exit normally.
int qxtool(const std::string& arguments) {
    const std::string command = std::string(QUARRIMOX_BINARY_DIR) + "/qxtool png " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void stripes(uint8_t* row, int y) {
    for (int x = 0; x < 320; ++x) row[x] = uint8_t(x / 24 + y);
}

// The remainder by 251 is out of step with the three bytes of a colour, so a shifted or swapped
// palette shows up in the comparison.
std::string palette_bytes() {
    std::string p(768, '\0');
    for (int i = 0; i < 768; ++i) p[i] = char(i % 251);
    return p;
}

TEST(PicturePng, ConvertsAPictureAndDrawsATileSheet) {
    ScratchDir dir;
    const std::string palette = palette_bytes();
    const std::string lbm = dir.file("art.lbm");
    ASSERT_EQ(0, picture::write_picture(lbm.c_str(), 320, 200, stripes, reinterpret_cast<const uint8_t*>(palette.data())));

    ASSERT_EQ(0, qxtool(lbm + " " + dir.file("art.png")));
    const std::string png = read_file(dir.file("art.png"));
    // 33 is the 8-byte signature plus the 25-byte IHDR chunk, and 12 the length, type and checksum
    // around 768 palette bytes. Stopping here keeps the fixed offsets below in range.
    ASSERT_GT(png.size(), 33u + 12 + 768);
    EXPECT_EQ("\x89PNG\r\n\x1a\n", png.substr(0, 8));
    EXPECT_EQ("IHDR", png.substr(12, 4));
    EXPECT_EQ(320u, be32(png, 16));
    EXPECT_EQ(200u, be32(png, 20));
    EXPECT_EQ(3, png[25]);  // indexed colour
    // A chunk's length stands in the four bytes before its type, and its data starts right after
    // the type.
    const size_t plte = png.find("PLTE");
    ASSERT_NE(std::string::npos, plte);
    EXPECT_EQ(768u, be32(png, plte - 4));
    EXPECT_EQ(palette, png.substr(plte + 4, 768));

    ASSERT_EQ(0, qxtool("--tiles " + lbm + " " + dir.file("tiles.png")));
    const std::string sheet = read_file(dir.file("tiles.png"));
    ASSERT_GT(sheet.size(), 26u);
    EXPECT_EQ(1178u, be32(sheet, 16));
    EXPECT_EQ(898u, be32(sheet, 20));
    EXPECT_EQ(2, sheet[25]);  // RGB
}

TEST(PicturePng, RefusesWhatTheReaderRefuses) {
    ScratchDir dir;
    // The explicit length 12 keeps the zero bytes, at which a plain literal would end.
    write_file(dir.file("bad.lbm"), std::string("FORM\0\0\0\4ANIM", 12));
    EXPECT_EQ(1, qxtool(dir.file("bad.lbm") + " " + dir.file("bad.png")));
    EXPECT_EQ(1, qxtool(dir.file("missing.lbm") + " " + dir.file("missing.png")));
    EXPECT_FALSE(file_exists(dir.file("bad.png")));
    EXPECT_EQ(2, qxtool(""));
}

}  // namespace
