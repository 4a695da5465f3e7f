#include "frame/frame_state.h"

namespace frame {

FrameState state;

}  // namespace frame
