/*
 * Checks that ILBM pictures are read correctly and that damaged ones are refused with the right
 * message. Small helpers assemble chunks byte by byte into a form, or the picture writer produces
 * a file, and the result is read in one of two ways. The fixture tests mostly go through
 * load_artwork_set(0), which finds the file named by the background setting and fills
 * artwork_sets[0]; other tests hand their own buffers to the reader in a PictureTarget. The
 * setting, the artwork sets and the allocator are global, so the fixture sets them up before each
 * test and clears the allocator after it.
 */
#include "picture/picture_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/config.h"
#include "picture/artwork_set.h"
#include "picture/picture_writer.h"
#include "picture/screenshot.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "support/scratch_dir.h"

using namespace test_support;

namespace {

// Most significant byte first, the order IFF uses for chunk sizes: 770 becomes 00 00 03 02.
std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The size field counts the data without the pad byte that keeps the next chunk on an even offset.
// Five data bytes give a size of 5 and a chunk of 4 + 4 + 5 + 1 = 14 bytes.
std::string chunk(const std::string& id, const std::string& data) {
    std::string c = id + be32(uint32_t(data.size())) + data;
    if (data.size() & 1) c += '\0';
    return c;
}

// The form's size covers the four type letters as well as the chunks, hence the 4 added.
std::string form(const std::string& chunks, const std::string& type = "ILBM") {
    return "FORM" + be32(uint32_t(chunks.size() + 4)) + type + chunks;
}

// Fills only the header fields these tests need: width and height as big-endian words, the plane
// count at byte 8 and the compression at byte 10, where 1 means packed by byte runs. The other
// bytes stay 0.
std::string bmhd(int width, int height, int planes) {
    std::string h(20, '\0');
    h[0] = char(width >> 8), h[1] = char(width);
    h[2] = char(height >> 8), h[3] = char(height);
    h[8] = char(planes);
    h[10] = 1;
    return chunk("BMHD", h);
}

// Takes numbers so that zero bytes can stand anywhere in the data; a string literal converted to
// std::string would end at the first of them.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += char(v);
    return s;
}

// The product term keeps rows from being mere shifted copies of each other, and the sum wraps at
// 256. Pixel (5, 5) is 15 + 35 + 3 = 53.
uint8_t pattern_pixel(int x, int y) { return uint8_t(x * 3 + y * 7 + (x * y >> 3)); }

// Writes 320 pixels whatever the width of the picture, so the row buffer must have room for that
// many.
void pattern_row(uint8_t* row, int y) {
    for (int x = 0; x < 320; ++x) row[x] = pattern_pixel(x, y);
}

// Byte values wrap at 256: byte 0 is 1, byte 50 is 251 and byte 51 is 0 again.
std::vector<uint8_t> pattern_palette() {
    std::vector<uint8_t> p(768);
    for (int i = 0; i < 768; ++i) p[i] = uint8_t(i * 5 + 1);
    return p;
}

// A scratch install whose background set is "art.lbm"; tests drop files into
// the user directory or data/.
struct ArtFixture : ::testing::Test {
    ScratchInstall install;
    void SetUp() override {
        picture::release_picture_memory();
        std::filesystem::create_directories(".quarrimox");
        std::filesystem::create_directories("data");
        std::snprintf(files::settings.background, sizeof files::settings.background, "art.lbm");
    }
    // A failing allocator left in place would carry over into the next test. Clearing it here also
    // covers a test that a failed ASSERT ends early.
    void TearDown() override { picture::set_picture_allocator(nullptr); }
    std::string user_art() const { return install.user_file("art.lbm"); }
    // A failed ASSERT here returns from this helper only; the calling test carries on, with the
    // failure recorded.
    void write_pattern_picture() {
        const auto palette = pattern_palette();
        ASSERT_EQ(0, picture::write_picture(user_art().c_str(), 320, 200, pattern_row, palette.data()));
    }
};

TEST_F(ArtFixture, WrittenPictureLoadsBackToTheSamePixelsAndPalette) {
    write_pattern_picture();
    ASSERT_EQ(nullptr, picture::load_artwork_set(0));
    const picture::ArtworkSet& set = picture::artwork_sets[0];
    ASSERT_NE(nullptr, set.pixels);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(pattern_pixel(x, y), set.pixels[y * 320 + x]) << x << "," << y;
    EXPECT_EQ(pattern_palette(), std::vector<uint8_t>(set.palette, set.palette + 768));
    const picture::PictureShape s = picture::picture_shape();
    EXPECT_EQ(320, s.width);
    EXPECT_EQ(200, s.height);
    EXPECT_EQ(8, s.planes);
    // One bit per pixel in each plane: 320 / 8 = 40 bytes.
    EXPECT_EQ(40, s.row_bytes);
}

TEST_F(ArtFixture, UserDirectoryFirstThenDataSearchPathThenMessage) {
    EXPECT_STREQ("art.lbm:Cannot open picture file.\n", picture::load_artwork_set(0));

    // Control byte 1 copies the next two bytes, one plane row of 16 pixels. The two files are
    // mirror images, lit on the left or on the right half, so pixels 0 and 8 tell which one was
    // loaded.
    const std::string one = form(bmhd(16, 1, 1) + chunk("BODY", bytes({1, 0xFF, 0x00})));
    const std::string two = form(bmhd(16, 1, 1) + chunk("BODY", bytes({1, 0x00, 0xFF})));
    write_file("data/art.lbm", one);
    ASSERT_EQ(nullptr, picture::load_artwork_set(0));
    EXPECT_EQ(1, picture::artwork_sets[0].pixels[0]);
    EXPECT_EQ(0, picture::artwork_sets[0].pixels[8]);

    // The copy in data/ is still there, so the changed pixels prove that the user's file wins.
    write_file(user_art(), two);
    ASSERT_EQ(nullptr, picture::load_artwork_set(0));
    EXPECT_EQ(0, picture::artwork_sets[0].pixels[0]);
    EXPECT_EQ(1, picture::artwork_sets[0].pixels[8]);
}

// The wrong form type, the wrong outer id and an empty file share one message. The empty file does
// open, so it is not reported as missing.
TEST_F(ArtFixture, NotAnIlbmForm) {
    for (const std::string& content : {form(bmhd(16, 1, 1), "ANIM"), std::string("RIFF....ILBM"), std::string()}) {
        write_file(user_art(), content);
        EXPECT_STREQ("art.lbm:Picture file must be in IFF format.\n", picture::load_artwork_set(0));
    }
}

TEST_F(ArtFixture, PadBytesSkippedChunksAndTheNoOpControlByte) {
    // 16 x 2, 2 planes. Row 0: plane 0 = AA 55, plane 1 = FF 00 (0x80 no-ops between groups).
    // Row 1: plane 0 = run of two 0x0F, plane 1 = 00 00.
    const std::string body = bytes({0x80, 0x01, 0xAA, 0x55, 0x80, 0x80, 0x01, 0xFF, 0x00}) +
                             bytes({0xFF, 0x0F, 0x80, 0xFF, 0x00});
    // CAMG and CMAP hold five bytes each, so both are followed by a pad byte that must be stepped
    // over to find the next chunk. CMAP also stops in the middle of its second colour, whose last
    // byte must stay 0.
    const std::string chunks = bmhd(16, 2, 2) + chunk("CAMG", "abcde") + chunk("CMAP", "\x10\x20\x30\x40\x50") +
                               chunk("BODY", body);
    write_file(user_art(), form(chunks));
    ASSERT_EQ(nullptr, picture::load_artwork_set(0));
    // Plane 0 supplies bit 0 of each pixel and plane 1 supplies bit 1. The first pixel is set in
    // both and gives 3; the ninth is clear in both and gives 0.
    const uint8_t* p = picture::artwork_sets[0].pixels;
    // Row 0: plane 0 bits 10101010 01010101, plane 1 bits 11111111 00000000.
    const uint8_t row0[16] = {3, 2, 3, 2, 3, 2, 3, 2, 0, 1, 0, 1, 0, 1, 0, 1};
    const uint8_t row1[16] = {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
    EXPECT_EQ(0, std::memcmp(row0, p, 16));
    EXPECT_EQ(0, std::memcmp(row1, p + 16, 16));  // rows are packed one after the other
    const uint8_t cmap[6] = {0x10, 0x20, 0x30, 0x40, 0x50, 0};
    EXPECT_EQ(0, std::memcmp(cmap, picture::artwork_sets[0].palette, 6));
}

// Whether the picture loads from its first `length` bytes.
bool loads_from_prefix(const std::string& file, size_t length) {
    // Large enough for either picture tested, so a refusal comes from the cut and not from lack of
    // room.
    std::vector<uint8_t> pixels(640 * 480);
    uint8_t colour_map[768];
    picture::PictureTarget target{pixels.data(), pixels.size(), colour_map, {}};
    return picture::read_picture_bytes(reinterpret_cast<const uint8_t*>(file.data()), length, &target) == nullptr;
}

TEST_F(ArtFixture, APictureCutShortAnywhereIsDamaged) {
    // A small picture cut at every length; only the pad byte after the last chunk may go.
    const std::string small = form(bmhd(16, 2, 2) + chunk("CMAP", "\x10\x20\x30") + chunk("BODY", bytes({1, 1, 2, 1, 3, 4, 1, 5, 6, 1, 7, 8, 9})));
    // The body has 13 bytes: four packed plane rows of 3 and a stray 9, then a pad byte. Losing
    // the pad is harmless. Losing the 9 as well is damage, though no pixel needs it, because the
    // chunk is then shorter than its stated size.
    ASSERT_TRUE(loads_from_prefix(small, small.size()));
    EXPECT_TRUE(loads_from_prefix(small, small.size() - 1));
    for (size_t length = 0; length + 1 < small.size(); ++length) {
        EXPECT_FALSE(loads_from_prefix(small, length)) << length;
    }
    // The artwork picture, at a spread of lengths through its body.
    write_pattern_picture();
    const std::string art = read_file(user_art());
    ASSERT_TRUE(loads_from_prefix(art, art.size()));
    for (size_t length = 0; length < art.size(); length += 97) EXPECT_FALSE(loads_from_prefix(art, length)) << length;

    // With only BMHD and CMAP ahead of BODY, the packed rows start at 12 + 28 + 776 + 8 = 824, so
    // this cut falls 1000 bytes into them.
    std::string cut = art.substr(0, 824 + 1000);
    write_file(user_art(), cut);
    EXPECT_STREQ("art.lbm:Picture file is damaged or too large.\n", picture::load_artwork_set(0));
}

TEST_F(ArtFixture, AUserFileThatIsNotARegularFileIsRefusedWithoutWaiting) {
    // A good picture waits in data/, so the refusals below also show that the search does not fall
    // back to it.
    write_file("data/art.lbm", form(bmhd(16, 1, 1) + chunk("BODY", bytes({1, 0xFF, 0x00}))));
    // Opening a FIFO for reading normally blocks until a writer appears; a loader that did so
    // would hang this test.
    ASSERT_EQ(0, mkfifo(user_art().c_str(), 0600));  // nobody will ever write to it
    EXPECT_STREQ("art.lbm:Picture file is not a regular file.\n", picture::load_artwork_set(0));
    // The name must be free before a directory can take it.
    std::filesystem::remove(user_art());
    std::filesystem::create_directory(user_art());
    EXPECT_STREQ("art.lbm:Picture file is not a regular file.\n", picture::load_artwork_set(0));
}

TEST_F(ArtFixture, BodyThatIsNotLastIsSkippedToItsEnd) {
    // Three stray bytes after the packed row, then a colour map that must still be found.
    const std::string body = bytes({0x01, 0xFF, 0xFF, 0x12, 0x34, 0x56});
    write_file(user_art(), form(bmhd(16, 1, 1) + chunk("BODY", body) + chunk("CMAP", "\x01\x02\x03")));
    ASSERT_EQ(nullptr, picture::load_artwork_set(0));
    EXPECT_EQ(1, picture::artwork_sets[0].pixels[15]);
    EXPECT_EQ(0, std::memcmp("\x01\x02\x03", picture::artwork_sets[0].palette, 3));
}

TEST_F(ArtFixture, EveryLoadStartsFromClearedBuffers) {
    write_pattern_picture();
    ASSERT_EQ(nullptr, picture::load_artwork_set(0));
    // Half the height and two colours: the rest is empty colour and black.
    std::string body;
    // 0xD9 repeats the next byte 257 - 217 = 40 times, one plane row of 320 pixels. The byte 0x01
    // in all eight planes makes every eighth pixel 255, and pixel 31999 is one of them.
    for (int i = 0; i < 100 * 8; ++i) body += bytes({0xD9, 0x01});
    write_file(user_art(), form(bmhd(320, 100, 8) + chunk("CMAP", "\x09\x09\x09\x08\x08\x08") + chunk("BODY", body)));
    ASSERT_EQ(nullptr, picture::load_artwork_set(0));
    const picture::ArtworkSet& set = picture::artwork_sets[0];
    EXPECT_EQ(255, set.pixels[32000 - 1]);
    for (int i = 32000; i < 64000; ++i) ASSERT_EQ(0, set.pixels[i]) << i;
    for (int i = 6; i < 768; ++i) ASSERT_EQ(0, set.palette[i]) << i;
}

TEST_F(ArtFixture, DamagedPicturesAreRefusedAndTheSetKeepsItsPicture) {
    write_pattern_picture();
    ASSERT_EQ(nullptr, picture::load_artwork_set(0));
    // Copies, because the set's own buffers are what a bad load might overwrite.
    const std::vector<uint8_t> pixels(picture::artwork_sets[0].pixels, picture::artwork_sets[0].pixels + 64000);
    const std::vector<uint8_t> palette(picture::artwork_sets[0].palette, picture::artwork_sets[0].palette + 768);

    std::string wide_header(300, '\0');
    // The fields describe a valid 16 x 1 picture, so only the header's length can cause the
    // refusal.
    wide_header[1] = 16, wide_header[3] = 1, wide_header[8] = 1;
    const std::string small_body = chunk("BODY", bytes({0x01, 0xAA, 0xAA}));
    const std::string many_rows(200 * 8 * 2, '\0');
    struct Case {
        const char* what;
        std::string file;
    };
    // Each limit is passed narrowly: 1032 pixels need 129 bytes a row, 320 x 201 is 64320 pixels,
    // and 321 rounds up to 328, giving 65600. For the row ends, 0x02 copies three bytes into a row
    // of two, and 0xFE repeats three times with one byte of room left. The last case has a good
    // colour map, which must not reach the set when the body fails.
    const Case cases[] = {
        {"header over 256 bytes", form(chunk("BMHD", wide_header) + small_body)},
        {"colour map over 768 bytes", form(chunk("CMAP", std::string(770, 'c')) + bmhd(16, 1, 1) + small_body)},
        {"nine planes", form(bmhd(16, 1, 9) + small_body)},
        {"plane row over 128 bytes", form(bmhd(1032, 1, 1) + small_body)},
        {"more than 64000 pixels", form(bmhd(320, 201, 1) + small_body)},
        {"odd width rounds up past 64000", form(bmhd(321, 200, 1) + small_body)},
        {"literal crossing the row end", form(bmhd(16, 1, 1) + chunk("BODY", bytes({0x02, 1, 2, 3})))},
        {"run crossing the row end", form(bmhd(16, 2, 1) + chunk("BODY", bytes({0x00, 7, 0xFE, 9})))},
        {"too large a header after the body", form(bmhd(16, 1, 1) + small_body + bmhd(320, 201, 8))},
        {"too large a header and no body", form(bmhd(640, 480, 8))},
        {"body before the header", form(chunk("BODY", bytes({0x01, 0xAA, 0xAA})) + bmhd(16, 1, 1))},
        {"damaged after a good colour map",
         form(chunk("CMAP", std::string(768, 'z')) + bmhd(16, 1, 1) + chunk("BODY", bytes({0x05, 1})))},
    };
    // All cases run against the picture loaded once above, so each must leave it untouched for the
    // next.
    for (const Case& c : cases) {
        write_file(user_art(), c.file);
        EXPECT_STREQ("art.lbm:Picture file is damaged or too large.\n", picture::load_artwork_set(0)) << c.what;
        EXPECT_EQ(0, std::memcmp(pixels.data(), picture::artwork_sets[0].pixels, 64000)) << c.what;
        EXPECT_EQ(0, std::memcmp(palette.data(), picture::artwork_sets[0].palette, 768)) << c.what;
    }
}

// Number of allocations still to be granted. It drops on refused calls too, so after the first
// refusal every later call fails until a test sets it again.
int allocations_before_failure;
void* failing_allocator(size_t size) {
    if (allocations_before_failure-- <= 0) return nullptr;
    return std::malloc(size);
}

TEST_F(ArtFixture, AllocationFailures) {
    write_pattern_picture();
    picture::set_picture_allocator(failing_allocator);
    allocations_before_failure = 0;
    EXPECT_STREQ("art.lbm:Could not allocate memory for picture.\n", picture::load_artwork_set(0));
    // The first allocation succeeds and the second, for the set's own pixels, fails; the message
    // changes and the set stays without a picture.
    allocations_before_failure = 1;
    EXPECT_STREQ("Could not allocate memory for gfx set.\n", picture::load_artwork_set(0));
    EXPECT_EQ(nullptr, picture::artwork_sets[0].pixels);
    // One allocation is enough this time, because the buffer obtained in the failed attempt above
    // was kept.
    allocations_before_failure = 1;
    EXPECT_EQ(nullptr, picture::load_artwork_set(0));
    EXPECT_EQ(pattern_pixel(5, 5), picture::artwork_sets[0].pixels[5 * 320 + 5]);
}

TEST(PictureReader, ScreenshotReadsBackWhole) {
    ScratchInstall install;
    for (int y = 0; y < platform::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < platform::SCREEN_WIDTH; ++x) platform::screen_row(y)[x] = uint8_t((x ^ y) + (x >> 4));
    for (int i = 0; i < platform::PALETTE_BYTES; ++i) platform::screen.current_palette[i] = uint8_t(i * 11);
    ASSERT_EQ(0, picture::save_screenshot().result);

    // Room for 640 x 480 = 307200 pixels, a whole screen.
    std::vector<uint8_t> pixels(640 * 480);
    uint8_t colour_map[768];
    picture::PictureTarget target{pixels.data(), pixels.size(), colour_map, {}};
    ASSERT_EQ(nullptr, picture::read_picture_file("cap000.lbm", &target));
    EXPECT_EQ(640, target.shape.width);
    EXPECT_EQ(480, target.shape.height);
    for (int y = 0; y < 480; ++y) ASSERT_EQ(0, std::memcmp(platform::screen_row(y), &pixels[y * 640], 640)) << y;
    EXPECT_EQ(0, std::memcmp(platform::screen.current_palette, colour_map, 768));

    // The artwork reader's buffer does not take it.
    std::snprintf(files::settings.background, sizeof files::settings.background, "cap000.lbm");
    // The screenshot lies outside the two places an artwork set is looked for, so it is copied
    // into data/. There it is found and refused, being far over 64000 pixels.
    std::filesystem::create_directories("data");
    std::filesystem::copy_file("cap000.lbm", "data/cap000.lbm");
    EXPECT_STREQ("cap000.lbm:Picture file is damaged or too large.\n", picture::load_artwork_set(0));
}

}  // namespace

namespace {

// The pattern as an uncompressed picture of 8 planes, as other painting
// programs write it: each plane row in whole 16-bit words.
std::string uncompressed_pattern(int width, int height) {
    // bmhd() returns a whole chunk; dropping its 8 bytes of id and size leaves the bare header,
    // which is wrapped again below once its compression byte is 0.
    std::string header = bmhd(width, height, 8).substr(8);
    header[10] = 0;
    const int row_bytes = (width + 7) / 8;
    // A width of 24 needs 3 bytes but is stored as 4; a width of 320 needs 40 and is stored as 40.
    const int stored = (width + 15) / 16 * 2;
    std::string body;
    for (int y = 0; y < height; ++y) {
        for (int p = 0; p < 8; ++p) {
            std::string row(static_cast<size_t>(stored), '\0');
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit: x = 9 sets 0x40 in byte 1. The shift
                // binds tighter than the OR.
                if ((pattern_pixel(x, y) >> p) & 1) row[x / 8] = char(row[x / 8] | 0x80 >> (x % 8));
            }
            body += row;
        }
    }
    // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void.
    EXPECT_TRUE(row_bytes == stored || row_bytes + 1 == stored);
    const auto palette = pattern_palette();
    return form(chunk("BMHD", header) + chunk("CMAP", std::string(palette.begin(), palette.end())) +
                chunk("BODY", body));
}

// The pixels start at 0, but message, shape and colour_map have no value until read_into() has
// run.
struct ReadPicture {
    const char* message;
    picture::PictureShape shape;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 480);
    uint8_t colour_map[768];
};

// The target only points at the buffers in `read`; its shape is its own and must be copied out
// before it goes away.
void read_into(const std::string& path, ReadPicture* read) {
    picture::PictureTarget target{read->pixels.data(), read->pixels.size(), read->colour_map, {}};
    read->message = picture::read_picture_file(path.c_str(), &target);
    read->shape = target.shape;
}

TEST(PictureReader, AnUncompressedPictureReadsLikeItsPackedTwin) {
    ScratchDir dir;
    const auto palette = pattern_palette();
    for (int width : {320, 24}) {  // rows of 40 bytes, and of 3 bytes padded to 4
        const int height = 9;
        write_file(dir.file("raw.lbm"), uncompressed_pattern(width, height));
        ASSERT_EQ(0, picture::write_picture(dir.file("packed.lbm").c_str(), width, height, pattern_row, palette.data()));
        ReadPicture raw;
        ReadPicture packed;
        read_into(dir.file("raw.lbm"), &raw);
        read_into(dir.file("packed.lbm"), &packed);
        ASSERT_EQ(nullptr, raw.message) << width;
        ASSERT_EQ(nullptr, packed.message) << width;
        EXPECT_EQ(packed.shape.width, raw.shape.width);
        EXPECT_EQ(packed.shape.height, raw.shape.height);
        // Compares the full buffers, so a write past the end of the picture by just one of the two
        // reads would show as well.
        EXPECT_EQ(packed.pixels, raw.pixels) << width;
        EXPECT_EQ(0, std::memcmp(packed.colour_map, raw.colour_map, sizeof raw.colour_map));
        // Ties both results to the pattern itself, as two equal but wrong pictures would pass the
        // checks above. For 24 x 9 the last pixel is at 8 * 24 + 23 = 215.
        EXPECT_EQ(pattern_pixel(width - 1, height - 1), raw.pixels[(height - 1) * ((width + 7) / 8 * 8) + width - 1]);
    }
    // Cut short, it is damaged like a packed one.
    const std::string whole = uncompressed_pattern(24, 9);
    // The body is 9 * 8 * 4 = 288 bytes, an even count without a pad, so the five bytes lost are
    // the last plane row and one byte of the row before it.
    write_file(dir.file("cut.lbm"), whole.substr(0, whole.size() - 5));
    ReadPicture cut;
    read_into(dir.file("cut.lbm"), &cut);
    EXPECT_STREQ(picture::DAMAGED_MESSAGE, cut.message);
}

}  // namespace
