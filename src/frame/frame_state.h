// What the frame layer keeps from frame to frame for every mode, as one
// object: the frame counter, the pointer, the status lines, the dirty squares
// and what the last present showed, the sprite slots, the mode table and the
// current mode, and the play sprites of the game on screen.
#pragma once

#include <cstdint>

#include "engine/tick_report.h"
#include "frame/dirty_rects.h"
#include "frame/mode.h"
#include "frame/sprites.h"
#include "frame/status_lines.h"

namespace frame {

struct Pointer {
    int x = 12;       // 12..628
    int y = 12;       // 12..468
    int buttons = 0;  // bit 0 left held, bit 1 right held
    int clicks = 0;   // bit 0 left pressed this frame, bit 1 right pressed
};

// Where a sprite slot's background was saved. A mode may move a sprite after
// it was drawn; the background still belongs where it was taken from.
struct SavedAt {
    int32_t x;
    int32_t y;
};

struct FrameState {
    uint8_t frame_counter = 0;  // wraps at 256
    Pointer pointer;
    StatusLine status_lines[STATUS_LINE_COUNT] = {{{}, {}, true}, {{}, {}, true}};
    DirtyRectList dirty_rects = {};
    PresentedArea presented = {};
    SpriteSlot sprite_slots[SPRITE_SLOT_COUNT] = {};
    SavedAt saved_at[SPRITE_SLOT_COUNT] = {};
    SpriteSlot spare_slot = {};        // handed out when the table is full; the frame never looks at it
    const Mode* mode_table = nullptr;  // the program's, indexed by ModeId
    ModeId current_mode = MODE_NONE;
    // The slot of each sprite owner of the engine's reports, and the flashing
    // object's phase (0..63).
    SpriteSlot* play_sprites[engine::SPRITE_OWNER_COUNT] = {};
    int flash_phase = 0;
};

extern FrameState state;

}  // namespace frame
