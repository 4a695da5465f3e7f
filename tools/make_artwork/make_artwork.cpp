// make_artwork OUTDIR: draws the four artwork sets and writes them as 320 x 200,
// 8-plane IFF ILBM pictures: redbrick.lbm (background), regular.lbm (hero),
// badguy.lbm (main enemy) and spiral.lbm (hidden enemy). Prints how many
// colours each set uses and how many the game's merged palette will hold.
#include <cstdio>
#include <cstring>

#include "make_artwork/background_set.h"
#include "make_artwork/canvas.h"
#include "make_artwork/character_sets.h"
#include "picture/picture_writer.h"

namespace {

using artwork::Picture;

constexpr int SET_COUNT = 4;
constexpr int MERGED_LIMIT = 255;

struct ArtworkFile {
    const char* name;
    void (*draw)(Picture*);
};

const ArtworkFile FILES[SET_COUNT] = {
    {"redbrick.lbm", artwork::draw_background_set},
    {"regular.lbm", artwork::draw_hero_set},
    {"badguy.lbm", artwork::draw_enemy_set},
    {"spiral.lbm", artwork::draw_hidden_enemy_set},
};

Picture pictures[SET_COUNT];
const Picture* writing = nullptr;  // the picture write_picture's row callback reads

void fill_row(uint8_t* row_buffer, int row) { std::memcpy(row_buffer, writing->pixels[row], artwork::PICTURE_WIDTH); }

bool same_colour(const uint8_t* a, const uint8_t* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

// Distinct colours among the indices the picture's pixels use (0 is transparent).
int colours_used(const Picture& p, bool used[256]) {
    std::memset(used, 0, 256);
    for (const auto& row : p.pixels) {
        for (uint8_t c : row) used[c] = true;
    }
    int distinct = 0;
    for (int c = 1; c < 256; ++c) {
        if (!used[c]) continue;
        bool seen = false;
        for (int d = 1; d < c && !seen; ++d) seen = used[d] && same_colour(&p.palette[3 * c], &p.palette[3 * d]);
        if (!seen) ++distinct;
    }
    return distinct;
}

// The merged palette the game builds from the four sets: entry 0 black, then
// every new colour of sets 0..3 in order, equal colours shared.
int merged_palette_count() {
    static uint8_t merged[256 * 3];
    int count = 1;
    for (const Picture& p : pictures) {
        bool used[256];
        colours_used(p, used);
        for (int c = 1; c < 256; ++c) {
            if (!used[c]) continue;
            bool found = false;
            for (int m = 1; m < count && !found; ++m) found = same_colour(&merged[3 * m], &p.palette[3 * c]);
            if (found) continue;
            if (count > MERGED_LIMIT) return count;
            std::memcpy(&merged[3 * count], &p.palette[3 * c], 3);
            ++count;
        }
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_artwork OUTDIR\n");
        return 2;
    }
    for (int s = 0; s < SET_COUNT; ++s) {
        FILES[s].draw(&pictures[s]);
        char path[512];
        if (std::snprintf(path, sizeof path, "%s/%s", argv[1], FILES[s].name) >= static_cast<int>(sizeof path)) {
            std::fprintf(stderr, "make_artwork: output path too long\n");
            return 1;
        }
        writing = &pictures[s];
        if (picture::write_picture(path, artwork::PICTURE_WIDTH, artwork::PICTURE_HEIGHT, fill_row,
                                   pictures[s].palette) != 0) {
            std::fprintf(stderr, "make_artwork: cannot write %s\n", path);
            return 1;
        }
        bool used[256];
        std::printf("%-13s %3d colours\n", FILES[s].name, colours_used(pictures[s], used));
    }
    const int merged = merged_palette_count();
    std::printf("merged palette: %d entries (black at 0 included)\n", merged);
    if (merged > MERGED_LIMIT) {
        std::fprintf(stderr, "make_artwork: the four sets need more than %d palette entries\n", MERGED_LIMIT);
        return 1;
    }
    return 0;
}
