// The short tunes between levels: the mixer is told a jingle follows, the
// effect starts, and everything waits until it has finished.
#pragma once

namespace flow {

// Request -1, then the effect; returns once no effect is playing (at once
// without sound).
void play_jingle(int effect);

}  // namespace flow
