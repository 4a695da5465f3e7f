#include "platform/tile_bank.h"

namespace platform {

uint8_t tile_bank[TILE_COUNT][TILE_BYTES];

}  // namespace platform
