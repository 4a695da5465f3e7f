// Writes the fuzzer's seed corpus: valid pictures of the shapes the game
// writes, made by the picture writer itself.
#include <cstdio>
#include <cstdint>
#include <string>

#include "picture/picture_writer.h"

namespace {

uint8_t palette[picture::PALETTE_SIZE];

// A row callback is not told the picture's width, so each one fills WRITER_MAX_WIDTH pixels.
void zero_row(uint8_t* row, int) {
    for (int x = 0; x < picture::WRITER_MAX_WIDTH; ++x) row[x] = 0;
}

// Blocks of 24 by 24 pixels share a base value, with 0 to 6 added per pixel: x = 30, y = 50 gives
// (1 + 2) * 5 + 1500 % 7 = 17.
void pattern_row(uint8_t* row, int y) {
    for (int x = 0; x < picture::WRITER_MAX_WIDTH; ++x) row[x] = static_cast<uint8_t>((x / 24 + y / 24) * 5 + (x * y) % 7);
}

// Seeded from the row number alone, so every run writes the same noise. The top byte is used
// because the low bits of such a generator repeat quickly.
void noise_row(uint8_t* row, int y) {
    uint32_t s = 0x9E3779B9u * static_cast<uint32_t>(y + 1);
    for (int x = 0; x < picture::WRITER_MAX_WIDTH; ++x) {
        s = s * 1103515245u + 12345u;
        row[x] = static_cast<uint8_t>(s >> 24);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_picture_seeds DIR\n");
        return 2;
    }
    // The cast wraps modulo 256: 20 * 13 = 260 is stored as 4.
    for (int i = 0; i < picture::PALETTE_SIZE; ++i) palette[i] = static_cast<uint8_t>(i * 13);
    struct Seed {
        const char* name;
        int width, height;
        picture::RowCallback row;
    };
    const Seed seeds[] = {
        {"zero_320x200.lbm", 320, 200, zero_row},
        {"pattern_320x200.lbm", 320, 200, pattern_row},
        {"noise_48x24.lbm", 48, 24, noise_row},
        {"pattern_16x2.lbm", 16, 2, pattern_row},
        {"pattern_640x40.lbm", 640, 40, pattern_row},
        {"noise_32x1.lbm", 32, 1, noise_row},
    };
    int failures = 0;
    for (const Seed& s : seeds) {
        const std::string path = std::string(argv[1]) + "/" + s.name;
        // The writer's result is added directly, so zero has to mean success.
        failures += picture::write_picture(path.c_str(), s.width, s.height, s.row, palette);
    }
    return failures == 0 ? 0 : 1;
}
