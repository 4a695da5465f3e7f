// The desktop's volume keys: louder, quieter and mute, in the handheld's
// steps of ten. The level is kept in the configuration and shown briefly.
#pragma once

namespace flow {

// On the game screens (a level played or replayed, the title menu): acts on
// the volume keys pressed this frame.
void volume_step();

// The configuration's level, at start-up.
void apply_configured_volume();

}  // namespace flow
