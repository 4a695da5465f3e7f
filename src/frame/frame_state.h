// Values the frame tick keeps for every mode: the frame counter and the pointer.
#pragma once
#include <cstdint>

namespace frame {

extern uint8_t frame_counter;  // wraps at 256

extern int pointer_x;        // 12..628
extern int pointer_y;        // 12..468
extern int pointer_buttons;  // bit 0 left held, bit 1 right held
extern int pointer_clicks;   // bit 0 left pressed this frame, bit 1 right pressed

}  // namespace frame
