// The demonstration's invitation to play: a blinking line under the player
// line, below the play field, so it hides nothing of the run being shown.
#pragma once

namespace flow {

constexpr int PROMPT_Y = 462;
constexpr const char* PROMPT_TEXT = "PRESS SPACE FOR THE MENU, F1 TO PLAY";
constexpr int PROMPT_BLINK_FRAMES = 30;  // on, then off, for 0.6 s each

// Starts the prompt shown (a new demonstration).
void start_attract_prompt();

// Blinks the prompt; called by attract mode every frame.
void attract_prompt_step();

}  // namespace flow
