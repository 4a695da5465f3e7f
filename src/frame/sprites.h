// The sixteen sprite slots shown by the frame tick, their allocation, and the
// frame steps that take them off the surface and put them back on.
#pragma once
#include <cstdint>

namespace frame {

constexpr uint32_t SPRITE_VISIBLE = 0x80;  // in use, drawn every frame
constexpr uint32_t SPRITE_DRAWN = 0x01;    // on the surface, background saved
constexpr int SPRITE_SLOT_COUNT = 16;

struct SpriteSlot {
    uint32_t flags;
    int32_t x;
    int32_t y;
    int32_t tile;
};

// First free slot from 0 upward, made visible at (0, 0) with tile 0. A slot that
// still has its background on the surface is not free. With every slot taken the
// caller gets a spare slot outside the table, which is never drawn.
SpriteSlot* alloc_sprite();

// Frees every slot without touching the surface (start-up only).
void free_all_sprites();

// Puts back the background of every sprite on the surface (slot i from save
// area i), marks those squares dirty and takes the sprites off. A released
// sprite's slot becomes free here.
void erase_sprites();

// Saves the background under every visible sprite (slot i into save area i)
// and marks it as on the surface.
void save_sprite_backgrounds();

// Draws every visible sprite with transparency and marks its square dirty,
// from slot 15 down to 0, so that lower slots end up on top.
void draw_sprites();

}  // namespace frame
