/*
 * Manages the fixed table of sprite slots and puts their tiles on and off the screen surface. The
 * steps belong in the order erase, move, save backgrounds, draw; the visible and drawn bits carry
 * a slot's state between them, and erasing and drawing both push the squares they touch.
 */
#include "frame/sprites.h"

#include "frame/dirty_rects.h"
#include "frame/frame_state.h"
#include "platform/draw.h"

namespace frame {

namespace {


}  // namespace

SpriteSlot* alloc_sprite() {
    for (SpriteSlot& slot : state.sprite_slots) {
        if (slot.flags == 0) {
            slot = SpriteSlot{SPRITE_VISIBLE, 0, 0, 0};
            return &slot;
        }
    }
    // Callers that find the table full share this slot. They can write to it as to their own, but
    // the loops below run over the table only, so it is not drawn.
    state.spare_slot = SpriteSlot{SPRITE_VISIBLE, 0, 0, 0};
    return &state.spare_slot;
}

void free_all_sprites() {
    for (SpriteSlot& slot : state.sprite_slots) slot = SpriteSlot{};
}

void erase_sprites() {
    for (int i = 0; i < SPRITE_SLOT_COUNT; ++i) {
        SpriteSlot& slot = state.sprite_slots[i];
        if ((slot.flags & SPRITE_DRAWN) == 0) continue;
        platform::restore_under(state.saved_at[i].x, state.saved_at[i].y, i);
        push_dirty(state.saved_at[i].x, state.saved_at[i].y);
        slot.flags &= ~SPRITE_DRAWN;
    }
}

void save_sprite_backgrounds() {
    for (int i = 0; i < SPRITE_SLOT_COUNT; ++i) {
        SpriteSlot& slot = state.sprite_slots[i];
        if ((slot.flags & SPRITE_VISIBLE) == 0) continue;
        platform::save_under(slot.x, slot.y, i);
        state.saved_at[i] = SavedAt{slot.x, slot.y};
        slot.flags |= SPRITE_DRAWN;
    }
}

void draw_sprites() {
    // Runs from the last slot down, so where sprites overlap the lower slot ends on top.
    for (int i = SPRITE_SLOT_COUNT - 1; i >= 0; --i) {
        const SpriteSlot& slot = state.sprite_slots[i];
        if ((slot.flags & SPRITE_VISIBLE) == 0) continue;
        push_dirty(slot.x, slot.y);
        platform::draw_tile(slot.x, slot.y, slot.tile);
    }
}

}  // namespace frame
