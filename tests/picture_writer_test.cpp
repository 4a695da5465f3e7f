/*
 * Checks saved pictures byte by byte against the IFF ILBM layout, then checks how saves behave
 * around existing files. Small row callbacks and a synthetic palette feed the writer, and the
 * result is read back as a string whose big-endian fields are decoded at fixed offsets. The packer
 * is also called directly with short rows. The later tests go through the screenshot and artwork
 * saves, which take their input from global screen, settings and artwork state, so each test fills
 * that state before it saves.
 */
#include "picture/picture_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/config.h"
#include "picture/artwork_save.h"
#include "picture/artwork_set.h"
#include "picture/screenshot.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "support/fault_injection.h"
#include "support/scratch_dir.h"

using namespace test_support;

namespace {

// Each char goes through uint8_t first: where char is signed, a byte such as 0xC8 would otherwise
// sign-extend and spoil the higher bytes. The caller must make sure that at + 3 is inside the
// string.
uint32_t be32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 | uint32_t(uint8_t(s[at + 2])) << 8 |
           uint8_t(s[at + 3]);
}

uint16_t be16(const std::string& s, size_t at) { return uint16_t(uint8_t(s[at]) << 8 | uint8_t(s[at + 1])); }

// Writes 320 bytes whatever width the picture has, so it suits only row buffers of at least that
// size.
void zero_row(uint8_t* row, int) { std::memset(row, 0, 320); }

// Plane 0 of this 32-pixel row packs as the literal 1, 2, 3, 4 (five bytes);
// the other seven planes are empty runs (two bytes each): an odd body.
void odd_body_row(uint8_t* row, int) {
    std::memset(row, 0, 32);
    // The leftmost pixel of eight is the high bit of its byte: x = 14 is bit 1 of the second byte,
    // giving 2, while 22 and 23 together give 3 in the third.
    for (int x : {7, 14, 22, 23, 29}) row[x] = 1;
}

std::vector<uint8_t> ramp_palette() {
    std::vector<uint8_t> palette(picture::PALETTE_SIZE);
    // The product wraps at 256, so entry 37 (259) is stored as 3. Neighbouring entries always
    // differ, which makes a shifted or reordered palette visible.
    for (int i = 0; i < picture::PALETTE_SIZE; ++i) palette[i] = uint8_t(i * 7);
    return palette;
}

TEST(PictureWriter, AllZeroArtworkPictureHasTheExactLayout) {
    ScratchDir dir;
    const auto palette = ramp_palette();
    const std::string path = dir.file("zero.lbm");
    ASSERT_EQ(0, picture::write_picture(path.c_str(), 320, 200, zero_row, palette.data()));
    const std::string f = read_file(path);

    // 12 bytes of form header, 28 of BMHD, 776 of CMAP and 8 of BODY header put the body at 824;
    // 3200 packed bytes follow. The form's own length leaves out its first 8 bytes, hence 4016.
    ASSERT_EQ(4024u, f.size());
    EXPECT_EQ("FORM", f.substr(0, 4));
    EXPECT_EQ(4016u, be32(f, 4));
    EXPECT_EQ("ILBM", f.substr(8, 4));
    EXPECT_EQ("BMHD", f.substr(12, 4));
    EXPECT_EQ(20u, be32(f, 16));
    const uint8_t bmhd[20] = {0x01, 0x40, 0x00, 0xC8, 0, 0, 0, 0, 8, 0, 1, 0, 0, 0, 0, 0, 0x01, 0x40, 0x00, 0xC8};
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bmhd), 20), f.substr(20, 20));
    EXPECT_EQ("CMAP", f.substr(40, 4));
    EXPECT_EQ(768u, be32(f, 44));
    EXPECT_EQ(std::string(palette.begin(), palette.end()), f.substr(48, 768));
    EXPECT_EQ("BODY", f.substr(816, 4));
    EXPECT_EQ(3200u, be32(f, 820));
    // A plane row is 320 / 8 = 40 bytes, and 0xD9 (217) means 257 - 217 = 40 copies of the next
    // byte. 200 rows of 8 planes at two bytes each make 3200.
    for (size_t at = 824; at < f.size(); at += 2) {
        ASSERT_EQ(0xD9, uint8_t(f[at])) << at;
        ASSERT_EQ(0x00, uint8_t(f[at + 1])) << at;
    }
}

TEST(PictureWriter, OddBodyGetsAPadByteCountedByTheForm) {
    ScratchDir dir;
    const auto palette = ramp_palette();
    const std::string path = dir.file("odd.lbm");
    ASSERT_EQ(0, picture::write_picture(path.c_str(), 32, 1, odd_body_row, palette.data()));
    const std::string f = read_file(path);

    // The body is 5 + 7 * 2 = 19 bytes. The pad byte makes the file even and counts in the form's
    // length, but the BODY length stays 19.
    ASSERT_EQ(824u + 19 + 1, f.size());
    EXPECT_EQ(f.size() - 8, be32(f, 4));
    EXPECT_EQ(32, be16(f, 20));
    EXPECT_EQ(1, be16(f, 22));
    EXPECT_EQ(19u, be32(f, 820));
    EXPECT_EQ(std::string("\x03\x01\x02\x03\x04", 5), f.substr(824, 5));
    EXPECT_EQ('\0', f.back());
}

TEST(PictureWriter, PackerRunAndLiteralDecisions) {
    struct Case {
        std::vector<uint8_t> row;
        std::vector<uint8_t> packed;
    };
    const std::vector<uint8_t> forty_zeros(40, 0);
    // A header byte n below 128 announces n + 1 literal bytes; one above 128 announces 257 - n
    // copies of a single byte. So 0xFD, 0x05 is four fives, and 0x01, 0x06, 0x06 is two literal
    // sixes.
    const Case cases[] = {
        {forty_zeros, {0xD9, 0x00}},
        {{7, 7, 1}, {0xFF, 0x07, 0x00, 0x01}},           // a pair with nothing pending and more after it
        {{1, 2, 2, 3}, {0x03, 0x01, 0x02, 0x02, 0x03}},  // a pair after a pending literal joins it
        {{1, 2, 2}, {0x02, 0x01, 0x02, 0x02}},           // the final pair joins the pending literal
        {{5, 5, 5, 5, 6, 6}, {0xFD, 0x05, 0x01, 0x06, 0x06}},
        {{9, 9}, {0x01, 0x09, 0x09}},                    // a final pair alone is a literal
        {{1, 2, 3, 3, 3, 4}, {0x01, 0x01, 0x02, 0xFE, 0x03, 0x00, 0x04}},  // three after literals: a run
        {{8}, {0x00, 0x08}},
    };
    for (const Case& c : cases) {
        uint8_t out[picture::PACKED_ROW_CAPACITY];
        const int n = picture::pack_plane_row(c.row.data(), int(c.row.size()), out);
        EXPECT_EQ(c.packed, std::vector<uint8_t>(out, out + n)) << "row of " << c.row.size();
    }
}

TEST(PictureWriter, FailedSaveLeavesTheOldFileAndNoTemporary) {
    ScratchDir dir;
    const auto palette = ramp_palette();
    const std::string path = dir.file("art.lbm");
    write_file(path, "old picture");

    // Cannot be created: no such directory.
    EXPECT_EQ(1, picture::write_picture(dir.file("none/art.lbm").c_str(), 320, 200, zero_row, palette.data()));
    // The temporary cannot be made: the old file must survive.
    {
        // The enclosing block ends the injected fault before the later save, which has to succeed.
        FaultInjection no_temporary(Fault::OPEN, 1);
        EXPECT_EQ(1, picture::write_picture(path.c_str(), 320, 200, zero_row, palette.data()));
    }
    EXPECT_EQ("old picture", read_file(path));
    // Widths the row buffer cannot take are refused before anything is touched.
    EXPECT_EQ(1, picture::write_picture(path.c_str(), 648, 10, zero_row, palette.data()));
    EXPECT_EQ(1, picture::write_picture(path.c_str(), 0, 10, zero_row, palette.data()));
    EXPECT_EQ("old picture", read_file(path));

    ASSERT_EQ(0, picture::write_picture(path.c_str(), 320, 200, zero_row, palette.data()));
    EXPECT_EQ(4024u, read_file(path).size());
    // The single entry must be art.lbm itself, so neither the failed saves nor the successful one
    // left anything beside it.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.path()), {}));  // no temporary file
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
}

TEST(Screenshot, TakesTheFirstFreeNumber) {
    ScratchInstall install;
    // One value per row, repeating from row 256, gives the screenshot known contents.
    for (int y = 0; y < platform::SCREEN_HEIGHT; ++y) std::memset(platform::screen_row(y), y & 0xFF, platform::SCREEN_WIDTH);
    for (int i = 0; i < platform::PALETTE_BYTES; ++i) platform::screen.current_palette[i] = uint8_t(255 - i % 256);
    write_file("cap000.lbm", "x");
    write_file("cap001.lbm", "x");

    ASSERT_EQ(0, picture::save_screenshot().result);
    const std::string shot = read_file("cap002.lbm");
    // Stops the test here if the file is too short, since the header reads below index it without
    // a check.
    ASSERT_GT(shot.size(), 824u);
    EXPECT_EQ(640, be16(shot, 20));
    EXPECT_EQ(480, be16(shot, 22));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(platform::screen.current_palette), 768), shot.substr(48, 768));
    EXPECT_EQ(shot.size() - 8, be32(shot, 4));

    // Opens a gap below the number just used. The next save must fill 001 and not go on to 003,
    // and with the screen unchanged its bytes must equal the first shot's.
    ASSERT_EQ(0, std::remove("cap001.lbm"));
    ASSERT_EQ(0, picture::save_screenshot().result);
    EXPECT_EQ(shot, read_file("cap001.lbm"));
    EXPECT_FALSE(file_exists("cap003.lbm"));
}

TEST(SaveArtworkSet, GoesToTheUserDirectoryWithTheSetsPalette) {
    ScratchInstall install;
    std::filesystem::create_directories(".quarrimox");
    std::filesystem::create_directories("data");
    write_file("data/badguy.lbm", "shipped");
    std::snprintf(files::settings.enemy, sizeof files::settings.enemy, "badguy.lbm");
    picture::ArtworkSet& set = picture::artwork_sets[2];
    std::vector<uint8_t> pixels(picture::ARTWORK_PIXELS, 0);
    uint8_t* old_pixels = set.pixels;
    // The global set borrows this local vector, so the old pointer has to be put back before the
    // test returns. That is why it is restored ahead of the ASSERT below, which can leave the
    // function early.
    set.pixels = pixels.data();
    for (int i = 0; i < 768; ++i) set.palette[i] = uint8_t(i / 3);

    EXPECT_EQ(0, picture::save_artwork_set(2));
    set.pixels = old_pixels;
    const std::string f = read_file(install.user_file("badguy.lbm"));
    ASSERT_EQ(4024u, f.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(set.palette), 768), f.substr(48, 768));
    EXPECT_EQ("shipped", read_file("data/badguy.lbm"));
    EXPECT_EQ(1, picture::save_artwork_set(4));

    // However the name got there, a save stays inside the user directory.
    write_file("victim.lbm", "not artwork");
    // The pixels are attached again so that the refusals come from the names and not from absent
    // artwork.
    set.pixels = pixels.data();
    for (const char* name : {"../victim.lbm", "/tmp/victim.lbm", ""}) {
        std::snprintf(files::settings.enemy, sizeof files::settings.enemy, "%s", name);
        EXPECT_EQ(1, picture::save_artwork_set(2)) << name;
    }
    set.pixels = old_pixels;
    EXPECT_EQ("not artwork", read_file("victim.lbm"));
}

}  // namespace
