/*
 * Defines the shared frame values, with the pointer starting at its smallest coordinates.
 */
#include "frame/frame_state.h"

namespace frame {

uint8_t frame_counter = 0;
int pointer_x = 12;
int pointer_y = 12;
int pointer_buttons = 0;
int pointer_clicks = 0;

}  // namespace frame
