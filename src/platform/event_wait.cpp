// The desktop's wait for events: the media layer's own blocking wait, which
// the frame timer's thread ends with its tick event.
#include <SDL.h>

#include "platform/input.h"

namespace platform {

void wait_for_event() { SDL_WaitEvent(nullptr); }

}  // namespace platform
