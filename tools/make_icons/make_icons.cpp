// make_icons OUTDIR: the desktop's icons, the hero at work, drawn by the
// artwork generator's own figure code and enlarged with sharp pixels, one
// PNG per size in OUTDIR/SIZExSIZE.png, around him see-through.
#include <cstdio>
#include <string>
#include <vector>

#include "make_artwork/artwork.h"
#include "picture/png_writer.h"

namespace {

// The hero swinging his pick to the right, mid-stroke: the third of the
// digging frames, which start at tile 90 of an actor set.
constexpr int DIG_RIGHT_FRAMES = 90;
constexpr int ICON_FRAME = DIG_RIGHT_FRAMES + 2;
constexpr int ICON_SIZES[] = {24, 32, 48, 64, 128, 256};
constexpr int RGBA = 4;
constexpr uint8_t OPAQUE = 255;

// The hero enlarged by the largest whole factor that fits, centred.
std::vector<uint8_t> draw_icon(const artwork::KeyTile& hero, int size) {
    const int scale = size / artwork::TILE;
    const int margin = (size - scale * artwork::TILE) / 2;
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * RGBA, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int tx = (x - margin) / scale;
            const int ty = (y - margin) / scale;
            if (x < margin || y < margin || tx >= artwork::TILE || ty >= artwork::TILE) continue;
            const artwork::Ink* ink = artwork::find_ink(hero.key[ty][tx]);
            if (ink == nullptr) continue;  // not drawn: see-through
            uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * RGBA];
            p[0] = ink->r;
            p[1] = ink->g;
            p[2] = ink->b;
            p[3] = OPAQUE;
        }
    }
    return pixels;
}

struct IconRows {
    const std::vector<uint8_t>* pixels;
    int size;
};

const uint8_t* icon_row(int y, const void* context) {
    const IconRows* icon = static_cast<const IconRows*>(context);
    return icon->pixels->data() + static_cast<size_t>(y) * icon->size * RGBA;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUTDIR\n");
        return 2;
    }
    artwork::KeyTile hero;
    artwork::clear_key_tile(hero);
    artwork::draw_actor_frame(hero, artwork::ACTOR_HERO, ICON_FRAME);
    for (int size : ICON_SIZES) {
        const std::string side = std::to_string(size);
        const std::string path = std::string(argv[1]) + "/" + side + "x" + side + ".png";
        const std::vector<uint8_t> pixels = draw_icon(hero, size);
        const IconRows rows{&pixels, size};
        if (!picture::write_png(path.c_str(), size, size, picture::PngColours::RGBA, nullptr, icon_row, &rows)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
