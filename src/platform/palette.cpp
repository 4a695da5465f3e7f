#include "platform/palette.h"

namespace platform {

uint8_t current_palette[PALETTE_BYTES];

}  // namespace platform
