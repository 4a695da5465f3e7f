// The screen after a passed level: the score with its bonuses, and a new best
// stored with the run that made it.
#pragma once
#include <cstdint>

#include "archive/best_scores.h"

namespace flow {


// Clears the screen, draws the summary, adds the time bonus and the
// no-trapping or no-killing bonus to the score, and when the final score
// beats the level's best stores it with the recorded run, saying on the screen
// whether it was stored. Copies the screen to the display. True when a new
// best was made (and, but on the built-in level, stored).
bool show_level_summary();

// Blocks until Space, Escape or the controller's start button is pressed or
// the handheld's button 13 is held (or the window is closed); no frame runs
// meanwhile.
void wait_for_summary_dismissal();

// The recorded run with the score and the player's name in its header,
// stored as the current level's best run when it beats the archive's.
archive::StoreResult store_new_best(int32_t final_score);

}  // namespace flow
