// The short tunes between levels. A jingle plays while frames go on (the
// play field stays drawn and input is read); what follows it waits for its
// end, or comes at once when the player moves on before that.
#pragma once

#include "frame/shown_game.h"

namespace flow {

using JingleEnd = void (*)(frame::ShownGame& shown);

// Tells the mixer a jingle follows, starts the effect and keeps `then` for
// its end, which comes once the effect is over and at least `least_frames`
// frames have gone by (so a moment is shown even without sound). Without
// sound and frames to wait `then` runs at once.
void start_jingle(frame::ShownGame& shown, int effect, JingleEnd then, int least_frames = 0);

// A jingle has started and its end has not run yet.
bool jingle_pending();

// Counts one frame and runs the end once the jingle has finished playing.
// Mode handlers call it every frame while a jingle is pending.
void update_jingle(frame::ShownGame& shown);

// Cuts the jingle short and runs its end now.
void finish_jingle(frame::ShownGame& shown);

// Cuts the jingle short and forgets its end (the mode is left).
void drop_jingle();

}  // namespace flow
