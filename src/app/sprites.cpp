#include "app/sprites.h"

namespace app {

SpriteSlot sprite_slots[SPRITE_SLOT_COUNT];

namespace {
SpriteSlot spare_slot;  // handed out when the table is full; the frame never looks at it
}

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

}  // namespace app
