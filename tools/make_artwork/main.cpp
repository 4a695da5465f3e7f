// make_artwork OUTDIR: writes the four artwork pictures the game starts with.
#include <cstdio>
#include <string>

#include "make_artwork/artwork.h"
#include "picture/picture_writer.h"

namespace {

artwork::Sheet sheet;  // the picture being written; the row callback reads it

// Hands write_picture one row at a time as colour indices; pixels lie row after row, so row y
// starts at y * SHEET_WIDTH.
void sheet_row(uint8_t* row, int y) {
    for (int x = 0; x < artwork::SHEET_WIDTH; ++x) row[x] = sheet.pixels[y * artwork::SHEET_WIDTH + x];
}

bool write_sheet(const std::string& path) {
    uint8_t palette[picture::PALETTE_SIZE];
    // Comes after drawing, because an ink gets its index only when first used, so the palette is
    // complete only then.
    artwork::sheet_palette(sheet, palette);
    if (picture::write_picture(path.c_str(), artwork::SHEET_WIDTH, artwork::SHEET_HEIGHT, sheet_row, palette) != 0) {
        std::fprintf(stderr, "make_artwork: cannot write %s\n", path.c_str());
        return false;
    }
    // inks has no terminating zero, so the precision ink_count is what ends the printed key list.
    std::printf("%s: %d colours (%.*s)\n", path.c_str(), sheet.ink_count, sheet.ink_count, sheet.inks);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_artwork OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];

    artwork::clear_sheet(sheet);
    artwork::draw_background_set(sheet);
    if (!write_sheet(dir + "/redbrick.lbm")) return 1;

    const struct {
        artwork::Actor actor;
        const char* file;
    } actors[] = {
        {artwork::ACTOR_HERO, "regular.lbm"},
        {artwork::ACTOR_ENEMY, "badguy.lbm"},
        {artwork::ACTOR_HIDDEN, "spiral.lbm"},
    };
    for (const auto& a : actors) {
        // One sheet serves all pictures; without this, earlier pixels would show through and
        // earlier inks would keep their indices.
        artwork::clear_sheet(sheet);
        artwork::draw_actor_set(sheet, a.actor);
        if (!write_sheet(dir + "/" + a.file)) return 1;
    }
    return 0;
}
