// The screen after a passed level: the score with its bonuses, and a new best
// stored with the run that made it.
#pragma once
#include <cstdint>

#include "archive/best_scores.h"
#include "frame/shown_game.h"

namespace flow {

struct Summary {
    int32_t final_score;  // the score with the time bonus and the no-trapping or no-killing bonus
    bool new_best;        // a new best was made (and, but on the built-in level, stored)
};

// Clears the screen and draws the summary of the passed level: the score,
// the time bonus and the no-trapping or no-killing bonus. When the final
// score beats the level's best it is stored with the recorded run, and the
// screen says whether it was. Copies the screen to the display. The game's
// score is left as it was: the caller takes the final score.
Summary show_level_summary(frame::ShownGame& shown);

// The summary mode's step: Space, Return, Escape, a click, the
// controller's start button or the handheld's button 13 goes on to the next
// level, as the summary's last line says.
void summary_step(frame::ShownGame& shown);

// The recorded run with the score and the player's name in its header,
// stored as the shown level's best run when it beats the archive's.
archive::StoreResult store_new_best(frame::ShownGame& shown, int32_t final_score);

}  // namespace flow
