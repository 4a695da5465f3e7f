// The sixteen sprite slots shown by the frame tick, and their allocation.
#pragma once
#include <cstdint>

namespace app {

constexpr uint32_t SPRITE_VISIBLE = 0x80;  // in use, drawn every frame
constexpr uint32_t SPRITE_DRAWN = 0x01;    // on the surface, background saved
constexpr int SPRITE_SLOT_COUNT = 16;

struct SpriteSlot {
    uint32_t flags;
    int32_t x;
    int32_t y;
    int32_t tile;
};

extern SpriteSlot sprite_slots[SPRITE_SLOT_COUNT];

// First free slot from 0 upward, made visible at (0, 0) with tile 0. A slot that
// still has its background on the surface is not free. With every slot taken the
// caller gets a spare slot outside the table, which is never drawn.
SpriteSlot* alloc_sprite();

// Puts back the background under every sprite on the surface, marks those
// squares dirty and clears SPRITE_DRAWN (the frame's first drawing step, and
// the end of play).
void erase_sprites();

// Frees every slot without touching the surface (start-up only).
void free_all_sprites();

}  // namespace app
