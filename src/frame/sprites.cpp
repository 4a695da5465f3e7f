#include "frame/sprites.h"

#include "frame/dirty_rects.h"
#include "platform/draw.h"

namespace frame {

SpriteSlot sprite_slots[SPRITE_SLOT_COUNT];

namespace {

SpriteSlot spare_slot;  // handed out when the table is full; the frame never looks at it

// Where each slot's background was saved. A mode may move a sprite after it
// was drawn; the background still belongs where it was taken from.
struct SavedAt {
    int32_t x;
    int32_t y;
};
SavedAt saved_at[SPRITE_SLOT_COUNT];

}  // namespace

SpriteSlot* alloc_sprite() {
    for (SpriteSlot& slot : sprite_slots) {
        if (slot.flags == 0) {
            slot = SpriteSlot{SPRITE_VISIBLE, 0, 0, 0};
            return &slot;
        }
    }
    spare_slot = SpriteSlot{SPRITE_VISIBLE, 0, 0, 0};
    return &spare_slot;
}

void free_all_sprites() {
    for (SpriteSlot& slot : sprite_slots) slot = SpriteSlot{};
}

void erase_sprites() {
    for (int i = 0; i < SPRITE_SLOT_COUNT; ++i) {
        SpriteSlot& slot = sprite_slots[i];
        if ((slot.flags & SPRITE_DRAWN) == 0) continue;
        platform::restore_under(saved_at[i].x, saved_at[i].y, i);
        push_dirty(saved_at[i].x, saved_at[i].y);
        slot.flags &= ~SPRITE_DRAWN;
    }
}

void save_sprite_backgrounds() {
    for (int i = 0; i < SPRITE_SLOT_COUNT; ++i) {
        SpriteSlot& slot = sprite_slots[i];
        if ((slot.flags & SPRITE_VISIBLE) == 0) continue;
        platform::save_under(slot.x, slot.y, i);
        saved_at[i] = SavedAt{slot.x, slot.y};
        slot.flags |= SPRITE_DRAWN;
    }
}

void draw_sprites() {
    for (int i = SPRITE_SLOT_COUNT - 1; i >= 0; --i) {
        const SpriteSlot& slot = sprite_slots[i];
        if ((slot.flags & SPRITE_VISIBLE) == 0) continue;
        push_dirty(slot.x, slot.y);
        platform::draw_tile(slot.x, slot.y, slot.tile);
    }
}

}  // namespace frame
